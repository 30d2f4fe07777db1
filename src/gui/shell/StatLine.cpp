#include "StatLine.h"

#include <QPainter>
#include <initializer_list>

#include "StatusHintTable.h"

namespace {

// One pixel at a time from a towards b, b itself not drawn: the rule of the old line calls,
// here for the horizontal and vertical segments the frame is made of.
void Segment(QPainter& painter, QPoint a, QPoint b, const QColor& color) {
  const int dx = (b.x() > a.x()) - (b.x() < a.x());
  const int dy = (b.y() > a.y()) - (b.y() < a.y());
  for (QPoint p = a; p != b; p += QPoint(dx, dy)) painter.fillRect(p.x(), p.y(), 1, 1, color);
}

// A polyline draws every point but its last.
void Polyline(QPainter& painter, std::initializer_list<QPoint> points, const QColor& color) {
  const QPoint* previous = nullptr;
  for (const QPoint& p : points) {
    if (previous) Segment(painter, *previous, p, color);
    previous = &p;
  }
}

}  // namespace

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

void DrawStatusFrame(QPainter& painter, const QRect& rect) {
  const int l = rect.left(), t = rect.top(), r = rect.left() + rect.width(), b = rect.top() + rect.height();
  const QColor white(255, 255, 255), grey(128, 128, 128);
  // Rectangle(l, t, r, b) with the hollow brush: its outline, right and bottom excluded.
  Polyline(painter, {{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}, {l, t}}, white);
  Polyline(painter, {{l + 2, b - 3}, {r - 3, b - 3}, {r - 3, t + 2}}, white);
  Polyline(painter, {{l, b - 1}, {r - 1, b - 1}, {r - 1, t}}, grey);
  Polyline(painter, {{l + 2, b - 3}, {l + 2, t + 2}, {r - 3, t + 2}}, grey);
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
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing, false);
  // The window's border.
  painter.setPen(Qt::black);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));

  const QRect client = ClientRect();
  painter.translate(client.topLeft());
  const QRect area(0, 0, client.width(), client.height());
  if (shownRow_) {
    // The text with its background over the whole area, so that an empty text blanks it.
    painter.fillRect(area, QColor(HintBackground));
    painter.setFont(font());
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 2, area.width(), area.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                     QString::fromUtf8(StatusHintTable[*shownRow_].Text));
  } else {
    painter.fillRect(area, QColor(ClassBackground));
  }
  DrawStatusFrame(painter, area);
}
