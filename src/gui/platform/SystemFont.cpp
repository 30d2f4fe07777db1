#include "SystemFont.h"

namespace zandorim {

namespace {

// A bold face at a pixel size, not antialiased, so that it draws the same pixels everywhere.
QFont BoldPixelFont(const QString& face, int pixels) {
  QFont font(face);
  font.setPixelSize(pixels);
  font.setBold(true);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

}  // namespace

QFont SystemFont() { return BoldPixelFont(QStringLiteral("DejaVu Sans"), 14); }

QFont MarkingFont() { return BoldPixelFont(QStringLiteral("DejaVu Sans Mono"), 13); }

}  // namespace zandorim
