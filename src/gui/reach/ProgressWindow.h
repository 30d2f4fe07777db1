#pragma once
// The progress window "Reach.Graph" of a build: "To cancel press right mouse button". It is
// modal for the whole program while it stands, so that nothing else takes input during the
// build; RightButtonPoll notices the right button pressed anywhere, and Escape on it.

#include <QAbstractNativeEventFilter>
#include <QWidget>

namespace zandorim {

class ProgressWindow : public QWidget {
 public:
  // Shows itself at once, owned by the owner.
  explicit ProgressWindow(QWidget* owner);
};

// The right button, polled between the levels of a build: Pressed() lets the
// program handle what waits (repaints, the press itself) once, and says whether the right
// button is down wherever the pointer is (the window system's pointer query), or went down
// since the last call: on any window of the program, also one the modal progress window
// blocks (seen in the window system's own events, before Qt drops them), or on the progress
// window itself. Escape pressed in the progress window counts as a press too.
class RightButtonPoll : public QObject, public QAbstractNativeEventFilter {
 public:
  RightButtonPoll();
  ~RightButtonPoll() override;

  bool Pressed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  bool pressed_ = false;
};

}  // namespace zandorim
