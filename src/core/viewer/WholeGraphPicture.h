#pragma once
// The picture of a whole reachability graph, as prints and exports draw it: every node of
// every level, at normal size where the picture stays within MaxSide pixels each way and
// MaxPixels in all, otherwise shrunk (across first, since trees are far wider than deep) as
// the viewer zooms out, so that nothing is cut off.
//
// At normal size the picture reaches past the last node as the first 4500 × 1800 pixels reach
// past number 99 and level 25 (one column, and 50 pixels below), and is never smaller than
// those 4500 × 1800 pixels.

#include <cstdint>

#include "viewer/GraphScale.h"

namespace zandorim {

struct WholeGraphPicture {
  static constexpr int64_t MaxSide = 32000;
  static constexpr int64_t MaxPixels = int64_t(1) << 26;

  GraphScale Scale;    // normal, or shrunk to fit the bounds
  int64_t Width = 0;   // the picture's pixels at that scale
  int64_t Height = 0;
};

// The extent of the tree at normal size: its last number and level with the margins above.
int64_t TreeWidth(int64_t maxNumber);
int64_t TreeHeight(int64_t maxLevel);

WholeGraphPicture WholeGraphPictureOf(int64_t maxNumber, int64_t maxLevel);

}  // namespace zandorim
