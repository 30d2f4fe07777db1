#pragma once
// The frame of the status line: a raised outer edge (white at top and left, grey at bottom
// and right) round a sunken panel whose edge, two pixels inside, is grey at top and left and
// white at bottom and right.

#include "draw/Painter.h"

namespace zandorim {

// Draws the frame over the box (right and bottom excluded) with the white and grey pens, as
// polylines that draw every point but their last.
void DrawStatusFrame(Painter& painter, PictureBox box);

}  // namespace zandorim
