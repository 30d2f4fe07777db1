#include "StatLine.h"

#include <QImage>
#include <QPainter>

#include "QtPainter.h"
#include "StatusHintTable.h"
#include "shell/StatusFrame.h"

namespace zandorim {

int ChooseHintRow(const MenuSelection& selection, const HintPopups& popups) {
  if (selection.Flags == MenuClosedFlags) return 0;
  if (selection.Flags & MF_POPUP) {
    if (!selection.Popup) return 0;
    if (selection.Popup == popups.SystemMenu) return 1;
    for (int i = 0; i < int(popups.MenuPopups.size()); ++i)
      if (selection.Popup == popups.MenuPopups[i]) return 2 + i;
    return 0;
  }
  for (int row = 0; row < HintRowCount; ++row)
    if (StatusHintTable[row].Id == selection.Item) return row;
  return 0;
}

StatLine::StatLine(QWidget* parent, const HintPopups& popups) : QWidget(parent), popups_(popups) {
  setObjectName(QStringLiteral("StatLine:CHILD"));
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void StatLine::ShowMenuHint(const MenuSelection& selection) {
  shownRow_ = ChooseHintRow(selection, popups_);
  repaint();
}

void StatLine::paintEvent(QPaintEvent*) {
  // The client area is drawn as a picture, the frame through the system's painter, and
  // then shown inside the window's border.
  const QRect client = ClientRect();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);
  // The window's border.
  painter.setPen(Qt::black);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  if (client.isEmpty()) return;
  QImage picture(client.size(), QImage::Format_RGB32);
  if (shownRow_) {
    // The text with its background over the whole area, so that an empty text blanks it.
    picture.fill(HintBackground);
    QPainter text(&picture);
    text.setFont(font());
    text.setPen(Qt::black);
    text.drawText(QRect(0, 2, client.width(), client.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                  QString::fromUtf8(StatusHintTable[*shownRow_].Text));
  } else {
    picture.fill(ClassBackground);
  }
  {
    QtPainter frame(picture);
    DrawStatusFrame(frame, PictureBox{0, 0, client.width(), client.height()});
  }
  painter.drawImage(client.topLeft(), picture);
}

}  // namespace zandorim
