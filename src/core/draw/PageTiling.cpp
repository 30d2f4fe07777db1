/*
 * Works out one scale for both directions and then cuts the picture into equal page-sized
 * rectangles.
 */
#include "draw/PageTiling.h"

#include <algorithm>
#include <cmath>

namespace zandorim {

PageTiling TilePages(double pictureWidth, double pictureHeight, double pageWidth, double pageHeight,
                     int pagesAcross) {
  PageTiling tiling;
  if (pictureWidth <= 0 || pictureHeight <= 0 || pageWidth <= 0 || pageHeight <= 0) {
    tiling.Pages.push_back({0, 0, std::max(pictureWidth, 0.0), std::max(pictureHeight, 0.0)});
    return tiling;
  }
  if (pagesAcross <= 0) {
    // The tighter direction decides, so the whole picture fits.
    tiling.Scale = std::min(pageWidth / pictureWidth, pageHeight / pictureHeight);
  } else {
    // A 200 by 300 picture on 100 by 100 pages, 1 across, gets scale 0.5 and ceil(1.5) = 2 pages
    // down.
    tiling.Scale = pagesAcross * pageWidth / pictureWidth;
    tiling.Across = pagesAcross;
    // A hair of rounding must not add a page of nothing.
    tiling.Down = std::max(1, static_cast<int>(std::ceil(pictureHeight * tiling.Scale / pageHeight - 1e-9)));
  }
  // In that example each page shows 200 by 200, so the last one reaches past the picture's end.
  const double width = pageWidth / tiling.Scale;
  const double height = pageHeight / tiling.Scale;
  for (int row = 0; row < tiling.Down; ++row)
    for (int column = 0; column < tiling.Across; ++column) tiling.Pages.push_back({column * width, row * height, width, height});
  return tiling;
}

}  // namespace zandorim
