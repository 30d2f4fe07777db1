#pragma once
// The reachability graph's windows and commands: the viewer (DskWindow), Rebuild and
// Continue. The net editor is left to the factory that derives from this one.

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
