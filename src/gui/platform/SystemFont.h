#pragma once
// The font of the old system: DejaVu Sans Bold, 14 pixels, not antialiased; its height is
// 16 pixels (ascent 13, descent 3) on every platform the program runs on.

#include <QFont>

QFont SystemFont();
