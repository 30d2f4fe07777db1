#pragma once
// Helpers for driving windows in tests.

#include <QWidget>
#include <functional>

namespace zandorim {

// Processes events until the condition holds or the time is up; whether it holds.
bool WaitFor(const std::function<bool()>& condition, int milliseconds = 3000);

// Once a modal window is up (a dialog run with exec()), runs the action on it. The action
// must end the dialog: one left open (say, by an assertion that failed inside the action)
// fails the test and is closed, so that the test does not hang. If no modal window comes
// within the time, nothing runs.
void WhenModal(std::function<void(QWidget*)> action, int milliseconds = 3000);

// Brings the window to the front and waits until it is the active window.
bool Activate(QWidget* window);

// Whether the window is one that the window system keeps in front of the owner's window, as a
// working window of the program must be: a top-level window of dialog type (X11 keeps no other
// type in front of its owner) that is transient for the owner and still has the minimise,
// maximise and close boxes of a normal window.
bool StaysInFrontOf(const QWidget* window, const QWidget* owner);

// Whether the window is dressed as a dialog under a window manager: a title bar with a close
// box, and no minimise or maximise box.
bool HasDialogDecorationsOnly(const QWidget* window);

// While it lives, Qt's shared thread pool, over which the raster painter splits wide fills,
// starts no thread: its tasks run one after another on a thread it already has. Under a bound
// on the address space a new thread takes megabytes of the room for its stack, or fails to
// start, and then the painter waits for ever for the part of the fill given to it.
class NoNewPainterThreads {
 public:
  NoNewPainterThreads();
  ~NoNewPainterThreads();
  NoNewPainterThreads(const NoNewPainterThreads&) = delete;
  NoNewPainterThreads& operator=(const NoNewPainterThreads&) = delete;

 private:
  int maxThreads_;
  int expiry_;
};

}  // namespace zandorim
