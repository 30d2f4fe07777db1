/*
 * Lays out a fixed-size window of plain child widgets, where only OK is connected: it accepts the
 * dialog. The picture is the icon of a flat push button, so clicking it carries out nothing.
 */
#include "About.h"

#include <QFrame>
#include <QPixmap>
#include <QPushButton>

namespace zandorim {

namespace {

// Dialog units of the system font: 2 pixels each way.
QRect Units(int x, int y, int w, int h) { return QRect(2 * x, 2 * y, 2 * w, 2 * h); }

}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About ZANDORIM"));
  setFixedSize(Units(0, 0, 158, 214).size());

  auto* line = new QFrame(this);  // owned by the dialog, as every control below
  line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  line->setGeometry(Units(2, 167, 155, 2));
  auto* panel = new QFrame(this);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setGeometry(Units(17, 9, 126, 150));

  auto* picture = new QPushButton(this);
  picture->setObjectName(QStringLiteral("101"));
  picture->setGeometry(Units(22, 14, 102, 105));
  const QPixmap bitmap(QStringLiteral(":/bitmaps/1101.png"));
  picture->setIcon(bitmap);
  // Without this Qt would shrink the bitmap to the style's usual icon size.
  picture->setIconSize(bitmap.size());
  picture->setFlat(true);

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("1"));
  ok->setDefault(true);
  // The units give 40 by 40 pixels at (126, 360); widening by 8 on each side makes it 56 wide from
  // x 118.
  ok->setGeometry(Units(63, 180, 20, 20).adjusted(-8, 0, 8, 0));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace zandorim
