#pragma once
// The font of the old system: DejaVu Sans Bold, 14 pixels, not antialiased; its height is
// 16 pixels (ascent 13, descent 3) on every platform the program runs on.

#include <QFont>

namespace zandorim {

QFont SystemFont();

// The font of a position's marking: DejaVu Sans Mono Bold, not antialiased, small enough that
// the white box of "0" to "9" and of "w" (8 pixels wide at most, 15 high) stays inside the
// position's ring at the marking's place.
QFont MarkingFont();

}  // namespace zandorim
