#include "ProgressWindow.h"

#include <QApplication>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>

#include "DialogUnits.h"
#include "PointerButtons.h"
#include "OwnedWindow.h"

namespace zandorim {

ProgressWindow::ProgressWindow(QWidget* owner) : QWidget(owner, DialogWindowFlags) {
  setObjectName(QStringLiteral("RGMSG"));
  setWindowTitle(QStringLiteral("Reach.Graph"));
  setWindowModality(Qt::ApplicationModal);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(11);
  font.setBold(false);  // not the program's bold font: the text must fit the small window
  setFont(font);
  setFixedSize(DialogUnits(0, 0, 142, 25).size());
  if (owner) move(owner->mapToGlobal(QPoint(0, 0)) + DialogUnits(88, 106, 0, 0).topLeft());
  auto* text = new QLabel(QStringLiteral("To cancel press right mouse button"), this);  // owned by the window
  text->setAlignment(Qt::AlignCenter);
  // Centred in the window as in its 115 units: our font is a little wider, so the line
  // may use the whole width.
  const QRect line = DialogUnits(14, 7, 115, 10);
  text->setGeometry(0, line.y(), width(), line.height());
  show();
}

RightButtonPoll::RightButtonPoll() {
  qApp->installEventFilter(this);
  qApp->installNativeEventFilter(this);
}

RightButtonPoll::~RightButtonPoll() {
  qApp->removeNativeEventFilter(this);
  qApp->removeEventFilter(this);
}

bool RightButtonPoll::Pressed() {
  QApplication::processEvents();
  const bool pressed = pressed_ || RightButtonDown();
  pressed_ = false;
  return pressed;
}

bool RightButtonPoll::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
    pressed_ = true;
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
      qobject_cast<QWidget*>(watched) && dynamic_cast<ProgressWindow*>(static_cast<QWidget*>(watched)->window()))
    pressed_ = true;
  return QObject::eventFilter(watched, event);
}

bool RightButtonPoll::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (IsRightButtonPress(eventType, message)) pressed_ = true;
  return false;  // the event goes on as before
}

}  // namespace zandorim
