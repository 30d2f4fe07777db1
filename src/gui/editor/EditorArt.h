#pragma once
// The editor's pictures, all drawn here: the toolbar bitmaps 11 to 18 (40 x 40, 16 colours),
// the fire tool's bitmap 19 and its game buttons, the canvas cursors CR1 to CR5 and the
// fire tool's, and the window icon ICO1A.

#include <QCursor>
#include <QIcon>
#include <QPixmap>

#include "ToolModes.h"

namespace zandorim {

// Bitmap 11 position, 12 transition, 13 edge from transition to position, 14 edge from
// position to transition, 15 marking, 16 move, 17 delete, 18 print, 19 fire; an empty one
// otherwise.
QPixmap ToolbarBitmap(int number);
// The same picture on the face of a button held down: the mode in use.
QPixmap PressedToolbarBitmap(int number);
// The 32 x 32 pictures of the token game's buttons.
enum class GamePicture { Back, Forward, Reset, Run };
QPixmap GameBitmap(GamePicture picture);
QCursor CanvasCursor(EditorCursor cursor);
QIcon EditorIcon();

}  // namespace zandorim
