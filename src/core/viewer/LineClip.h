#pragma once
// Lines of the viewer's picture can run far beyond it: a node numbered in the thousands still
// draws the line to a parent inside the picture. Such a line is cut where it leaves the
// picture's frame of one pixel, so that drawing it costs what its visible part costs.

#include <optional>

#include "draw/Painter.h"

namespace zandorim {

struct PictureLine {
  PicturePoint From;
  PicturePoint To;
  bool operator==(const PictureLine&) const = default;
};

// The line unchanged when both ends lie within the picture or its one-pixel frame; otherwise
// the part inside that frame, its ends rounded to the nearest pixel, or nothing when no part
// of the line passes through the picture.
std::optional<PictureLine> ClipToGraphPicture(PicturePoint from, PicturePoint to);

}  // namespace zandorim
