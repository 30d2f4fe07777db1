#pragma once
// How a picture goes onto pages: scaled alike in both directions, either fitted whole onto
// one page or spread over a number of pages across (and as many down as its height then
// needs), read row by row.

#include <vector>

namespace zandorim {

struct PageRect {
  double Left = 0;
  double Top = 0;
  double Width = 0;
  double Height = 0;
  bool operator==(const PageRect&) const = default;
};

struct PageTiling {
  double Scale = 1;  // page units per picture unit
  int Across = 1;
  int Down = 1;
  // The part of the picture each page shows, in picture units from the picture's top-left
  // corner, row after row.
  std::vector<PageRect> Pages;
};

// pagesAcross 0 fits the picture onto one page; n >= 1 makes it n pages wide. A picture or a
// page without area gives one page at scale 1.
PageTiling TilePages(double pictureWidth, double pictureHeight, double pageWidth, double pageHeight,
                     int pagesAcross);

}  // namespace zandorim
