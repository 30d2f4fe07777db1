#pragma once
// The main window's commands and working windows, each described once.
//
// A command is its menu number, when its menu item is enabled, and what it does. The main
// window carries a command out by looking it up here, and sets the state of every item listed
// here from its menu states (TZanMainWindow::SetMenuStates); an item with no entry keeps the
// state the menu resource gives it and does nothing.
//
// A window kind is a WindowTable slot, its title (a prefix before the file name, cut to the
// buffer the title is built in) and how its window is made. A maker makes the window with the
// main window as its parent and OwnedWindowFlags, and may return null when no window can be
// made (the slot then stays empty). The main window replaces the window of a kind in one way
// (TZanMainWindow::ReplaceWindow): under the wait cursor it closes the slot's window, builds
// the title, makes the new window, keeps it in the slot, has it deleted when it is closed
// (which empties the slot) and shows it.
//
// Adding a command is its number in CommandNumbers.h, its row in the menu and hint tables, and
// one entry in the list in MainCommands.cpp, for instance
//   {CmSave, EnabledWhen::NetShown, [](TZanMainWindow& main) { SaveNet(main); }},
// with its handler in a file of its own family. Adding a window kind is a slot in ZanState.h,
// an entry in the list of kinds, as the behavioural analysis has
//   {ReachAnalysisNumber, QStringLiteral("Reach. Analysis : "), 80, MakeReachAnalysisWindow},
// whose maker returns a new ReachAnalysisWindow, and a command that calls
// main.ReplaceWindow(ReachAnalysisNumber).
// Tests put their fakes into the same tables with SetHandler and SetMaker.

#include <QString>
#include <functional>
#include <vector>

#include "CommandNumbers.h"
#include "ReachCommands.h"

class QWidget;

namespace zandorim {

class TZanMainWindow;

// The menu states the main window keeps; every item's state follows from them.
struct MenuStates {
  bool NetShown = false;    // a net was opened or started: it can be shown, analysed, built
  bool GraphShown = false;  // a reachability graph of the net is in its work files
};

// When a command's menu item is enabled.
enum class EnabledWhen { Always, NetShown, GraphShown, Never };

bool IsEnabled(EnabledWhen when, const MenuStates& states);

using CommandHandler = std::function<void(TZanMainWindow& main)>;
using WindowMaker = std::function<QWidget*(TZanMainWindow& main, const QString& title)>;

struct MainCommand {
  int Number;
  EnabledWhen Enabled;
  CommandHandler Run;
};

struct WindowKind {
  int Slot;
  QString TitlePrefix;  // before the file name
  int TitleBuffer;      // the size of the buffer the title is built in, terminating NUL included
  WindowMaker Make;
};

class MainCommands {
 public:
  // The program's commands and windows.
  MainCommands();
  MainCommands(const MainCommands&) = delete;
  MainCommands& operator=(const MainCommands&) = delete;

  const std::vector<MainCommand>& Commands() const { return commands_; }
  // The entry of a command number or of a slot; null when there is none.
  const MainCommand* Command(int number) const;
  const WindowKind* Kind(int slot) const;

  // Replace what a listed command does, or how the window of a listed kind is made.
  void SetHandler(int number, CommandHandler run);
  void SetMaker(int slot, WindowMaker make);

  // What Rebuild and Continue keep between runs.
  ReachCommands& Reach() { return reach_; }

 private:
  std::vector<MainCommand> commands_;
  std::vector<WindowKind> kinds_;
  ReachCommands reach_;
};

}  // namespace zandorim
