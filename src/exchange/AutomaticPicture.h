#pragma once
// The picture of a net that comes without one: the automatic layout of the engines that suit
// the net's size, each transition turned across the edges that meet it.

#include "base/Result.h"
#include "editor/TPoint.h"
#include "net/NetStructure.h"

namespace zandorim {

struct AutomaticPicture {
  TPointArray Elements;
  bool FitsPicture = false;  // every vertex and its label lies inside the editor's picture
};

// Fails when the layout fails, or when the picture would hold more elements than a picture
// file can.
Result<AutomaticPicture> LayOutPicture(const NetStructure& net);

}  // namespace zandorim
