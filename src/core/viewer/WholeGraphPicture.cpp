/*
 * Sizes the picture of a whole graph from its last node number and last level. Width and height
 * grow with the tree but stay at least the standard picture's; a size beyond the side or pixel
 * bounds is then shrunk, height first, and the width takes what is left.
 */
#include "viewer/WholeGraphPicture.h"

#include <algorithm>

#include "viewer/DrawnNode.h"
#include "viewer/GraphPicture.h"

namespace zandorim {

int64_t TreeWidth(int64_t maxNumber) { return (maxNumber + 1) * NodeColumnWidth; }

int64_t TreeHeight(int64_t maxLevel) {
  return maxLevel * NodeLevelHeight + GraphPictureHeight - int64_t(NodeY(25));
}

WholeGraphPicture WholeGraphPictureOf(int64_t maxNumber, int64_t maxLevel) {
  const int64_t width = std::max<int64_t>(TreeWidth(maxNumber), GraphPictureWidth);
  const int64_t height = std::max<int64_t>(TreeHeight(maxLevel), GraphPictureHeight);
  WholeGraphPicture picture{{}, width, height};
  if (width <= WholeGraphPicture::MaxSide && height <= WholeGraphPicture::MaxSide &&
      width * height <= WholeGraphPicture::MaxPixels)
    return picture;
  const int64_t side = WholeGraphPicture::MaxSide;
  picture.Scale.Y = std::min(1.0, double(side) / double(height));
  picture.Height = ViewExtent(height, picture.Scale.Y);
  // A height of 32000 leaves 67108864 / 32000 = 2097 pixels across, far below MaxSide.
  const int64_t widest = std::min(side, WholeGraphPicture::MaxPixels / std::max<int64_t>(1, picture.Height));
  picture.Scale.X = std::min(1.0, double(widest) / double(width));
  picture.Width = std::min(widest, ViewExtent(width, picture.Scale.X));
  return picture;
}

}  // namespace zandorim
