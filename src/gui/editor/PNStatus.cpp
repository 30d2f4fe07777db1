/*
 * Paints the strip's text from the shared mode number and the stored detail. The text is put
 * together anew at each paint, so whoever changes the mode must also call update(), while
 * SetDetail does so itself.
 */
#include "PNStatus.h"

#include <QImage>
#include <QPainter>

#include "QtPainter.h"
#include "ToolModes.h"

namespace zandorim {

PNStatus::PNStatus(const int16_t& toolMode, QWidget* parent) : QWidget(parent), toolMode_(toolMode) {
  setObjectName("PNStatus");
  setCursor(Qt::ArrowCursor);
}

QString PNStatus::Text() const {
  const ToolModeInfo* mode = FindToolMode(toolMode_);
  return mode ? QString::fromLatin1(mode->StripText) + detail_ : QString();
}

void PNStatus::SetDetail(const QString& detail) {
  detail_ = detail;
  update();
}

void PNStatus::paintEvent(QPaintEvent*) {
  // A one-pixel border around a white client area; 59 blanks clear the old text first.
  QImage client(std::max(width() - 2, 1), std::max(height() - 2, 1), QImage::Format_RGB32);
  client.fill(Qt::white);
  {
    // The inner scope ends this painter before the finished image is drawn onto the widget.
    QtPainter painter(client);
    painter.TextOut({0, 0}, std::string(59, ' '));
    painter.TextOut({0, 0}, Text().toStdString());
  }
  QPainter p(this);
  p.setPen(Qt::black);
  p.drawRect(0, 0, width() - 1, height() - 1);
  p.drawImage(1, 1, client);
}

}  // namespace zandorim
