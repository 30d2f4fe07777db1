#pragma once
// The token game on the net's picture: drawn over a copy of NetPicture, which itself keeps
// the initial marking. Every position shows the game's count; every enabled transition is
// framed by a mark three pixels wide, green with a black outline, so that it reads at a
// glance without telling colours apart. Disabled transitions stay as drawn.
//
// Mark boxes, (x, y) the transition's centre, by its turn (labels stay clear of them):
//     0  (x-4, y-14)-(x+7, y+15)        90  (x-16, y-4)-(x+15, y+5)
//    45, 135  (x-10, y-10)-(x+11, y+11)

#include <cstdint>
#include <vector>

#include "draw/Painter.h"
#include "editor/EditRules.h"
#include "editor/TPoint.h"
#include "game/TokenGame.h"

namespace zandorim {

constexpr int EnabledMarkWidth = 3;

// The box the mark of an enabled transition frames.
PictureBox EnabledMarkBox(const TPoint& transition);

// The game's marking and enabled set over the picture.
void DrawGame(Painter& painter, const TPointArray& elements, const GameMarking& marking,
              const std::vector<int16_t>& enabled);

// The Number of the first transition a click at c hits (the editor's vertex hit test), or 0.
int16_t TransitionAt(const TPointArray& elements, const CanvasView& view, PicturePoint c);

}  // namespace zandorim
