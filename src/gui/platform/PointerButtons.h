#pragma once
// Whether the right mouse button is down anywhere on the screen, as the window system says:
// on X11 the pointer query, which reports the buttons wherever the pointer is, also over
// another program's window or while a modal window stands; elsewhere Qt's own button state.
// Tests install a scripted stand-in.

#include <initializer_list>
#include <vector>

class QByteArray;

namespace zandorim {

class PointerButtons {
 public:
  virtual ~PointerButtons() = default;
  virtual bool RightButtonDown() = 0;
};

// The window system's answer, or the installed stand-in's.
bool RightButtonDown();
// Tests: answers come from the stand-in until it is uninstalled (nullptr).
void InstallPointerButtons(PointerButtons* buttons);

// Whether a native event of the window system is a press of the right button, in the core
// form or the XInput 2 form in which Qt has the X server send it.
bool IsRightButtonPress(const QByteArray& eventType, const void* message);

// Answers down for the polls listed (1 for the first poll, 2 for the second, ...), up otherwise.
class ScriptedPointerButtons : public PointerButtons {
 public:
  explicit ScriptedPointerButtons(std::initializer_list<int> downAtPolls) : down_(downAtPolls) {}
  bool RightButtonDown() override;
  int Polls() const { return polls_; }

 private:
  std::vector<int> down_;
  int polls_ = 0;
};

}  // namespace zandorim
