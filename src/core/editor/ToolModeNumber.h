#pragma once
// The numbers of the editor's tool modes, which are also the commands of the toolbar's
// buttons. A mode that makes an element is numbered as the kind it makes: a click in mode
// 500 adds a vertex of kind 500. 507 is the printing button's command: it prints or exports
// the net and never becomes the mode.

#include <cstdint>

#include "editor/TPoint.h"

namespace zandorim {

enum ToolModeNumber : int16_t {
  ModePosition = KindPosition,
  ModeTransition = KindTransition,
  ModeEdgeFromPosition = KindPlaceToTransition,
  ModeEdgeFromTransition = KindTransitionToPlace,
  ModeMarking = 504,
  ModeMove = 505,
  ModeDelete = 506,
  ModePrint = 507,
  ModeFire = 508,  // the token game: clicks fire transitions and edit nothing
};

}  // namespace zandorim
