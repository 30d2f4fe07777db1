#pragma once
// The program's windows and commands: the net editor as the shell's factory makes it, and
// the reachability graph's own: the viewer (DskWindow), Rebuild and Continue.

#include "ReachCommands.h"
#include "WindowFactory.h"

class ReachWindowFactory : public WindowFactory {
 public:
  QWidget* MakeViewer(TZanMainWindow& main, const QString& title) override;
  void Rebuild(TZanMainWindow& main) override { commands_.Rebuild(main); }
  void Continue(TZanMainWindow& main) override { commands_.Continue(main); }

  const ReachCommands& Commands() const { return commands_; }

 private:
  ReachCommands commands_;
};
