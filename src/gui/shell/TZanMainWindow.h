#pragma once
// TZanMainWindow: the main window "ZANDORIM" with the menu "ZANMENU", the keys of "ZANACC"
// and the status line. It carries out the commands of its table (MainCommands.h), keeps the
// menu states, and replaces the working windows (analytic text, net editor, viewer): top-level
// windows it owns, at most one of each kind, kept in the WindowTable of the shared state.

#include <QMainWindow>
#include <memory>

#include "MainCommands.h"
#include "MenuBuilder.h"
#include "StatLine.h"
#include "ZanState.h"

namespace zandorim {

class FileChooser;
class PrintChooser;

class TZanMainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit TZanMainWindow(ZanState& state);
  ~TZanMainWindow() override;

  ZanState& State() { return state_; }
  MainCommands& Commands() { return commands_; }
  FileChooser& Chooser() { return *chooser_; }
  void SetFileChooser(std::unique_ptr<FileChooser> chooser);
  // The dialogs of printing and exporting (PrintChooser.h).
  PrintChooser& Printing() { return *printing_; }
  void SetPrintChooser(std::unique_ptr<PrintChooser> printing);

  // Carries out a command as its menu item does; an item's key or click never reaches here
  // while the item is grayed. A command with no entry in the table does nothing.
  void Command(int command);

  // Sets the menu states, and with them the state of every item of the command table.
  void SetMenuStates(const MenuStates& states);
  const MenuStates& CurrentMenuStates() const { return menuStates_; }
  bool IsMenuItemEnabled(int command) const;
  QAction* MenuItem(int command) const { return menu_.Item(command); }
  QMenu* MenuPopup(int index) const { return menu_.Popups.at(index); }

  // Closes the window of a WindowTable slot, if one is open.
  void CloseWindow(int number);
  // Replaces the window of a kind by a new one, titled with the kind's prefix and the current
  // file name, or with the title given; the new window, or null when none could be made.
  QWidget* ReplaceWindow(int slot);
  QWidget* ReplaceWindow(int slot, const QString& title);
  // Gives the open working windows the titles of their kinds for CurrentFileName, as after
  // Save As.
  void RetitleWindows();

  // Opens a dropped NET file (ShellCommands::OpenDropped) once the event that brought it is
  // over, so that no window is closed inside its own event.
  void OpenDroppedLater(const QString& path);

  // What a completed build does at its end: enables View and Continue, sets GraphBuilt and
  // carries out View.
  void ReachGraphBuilt();

  StatLine& StatusLine() { return *statusLine_; }
  int StatusLineHeight() const { return statusLineHeight_; }
  // Hands a menu selection on to the status line, as the menu reports it.
  void MenuSelect(const MenuSelection& selection);

 signals:
  // A build has ended, whether it ran or not: the windows that show the net draw it again.
  void BuildFinished();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Closing the main window ends the program, after the question about changed work.
  void closeEvent(QCloseEvent* event) override;
  // A NET file dropped on the window is opened once the drop is over.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void EnableMenuItem(int command, bool enabled);
  void OnMenuHovered(QAction* action);
  void CheckMenuClosed();
  void PlaceStatusLine();
  // Keeps a window made for a slot there, has it deleted when it is closed, and shows it.
  void KeepInSlot(int number, QWidget* window);

  ZanState& state_;
  MainCommands commands_;
  MenuStates menuStates_;
  std::unique_ptr<FileChooser> chooser_;
  std::unique_ptr<PrintChooser> printing_;
  BuiltMenu menu_;
  QWidget* client_;
  StatLine* statusLine_;
  int statusLineHeight_;
  bool menuBrowsed_ = false;
};

}  // namespace zandorim
