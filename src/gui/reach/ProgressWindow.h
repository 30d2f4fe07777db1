#pragma once
// The progress window "Reach.Graph" of a build: "To cancel press right mouse button". It is
// modal for the whole program while it stands, so that nothing else takes input during the
// build; RightButtonPoll notices the right button pressed on it.

#include <QWidget>

class ProgressWindow : public QWidget {
 public:
  // Shows itself at once, owned by the owner.
  explicit ProgressWindow(QWidget* owner);
};

// GetAsyncKeyState for the right button, between the levels of a build: Pressed() lets the
// program handle what waits (repaints, the press itself) once, and says whether the right
// button is down or went down since the last call.
class RightButtonPoll : public QObject {
 public:
  RightButtonPoll();
  ~RightButtonPoll() override;

  bool Pressed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool pressed_ = false;
};
