#pragma once
// Dialog units of the old dialog font (8-point MS Sans Serif) in pixels: a quarter of its
// average character width across, an eighth of its height down.

#include <QRect>

namespace zandorim {

inline QRect DialogUnits(int x, int y, int w, int h) { return QRect(x * 3 / 2, y * 13 / 8, w * 3 / 2, h * 13 / 8); }

}  // namespace zandorim
