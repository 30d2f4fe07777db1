#pragma once
// TZanMainWindow: the main window "ZANDORIM" with the menu "ZANMENU", the keys of "ZANACC",
// the status line and the response to every menu command. The working windows (analytic
// text, net editor, viewer) are top-level windows it owns, at most one of each kind, kept in
// the WindowTable of the shared state. Commands whose windows belong to other parts of the
// program go through a WindowFactory (see WindowFactory.h).

#include <QMainWindow>
#include <memory>

#include "MenuBuilder.h"
#include "StatLine.h"
#include "WindowFactory.h"
#include "ZanState.h"

class FileChooser;

// Command numbers of the menu.
enum ZanCommand : int {
  CmOpen = 1, CmSave = 2, CmSaveAs = 3, CmGetInfo = 4, CmPrintAnalytic = 5, CmPrintReachGraph = 6,
  CmExit = 7, CmAbout = 8, CmNew = 9, CmViewEdit = 10, CmAnalyticView = 11, CmRebuild = 12,
  CmViewReachGraph = 13, CmHelpIndex = 14, CmUsingHelp = 15, CmKeyboard = 16, CmCommands = 17,
  CmProcedures = 18, CmContinue = 19, CmStructAnalysis = 90, CmReachAnalysis = 91,
};

class TZanMainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit TZanMainWindow(ZanState& state);
  ~TZanMainWindow() override;

  ZanState& State() { return state_; }
  void SetWindowFactory(std::unique_ptr<WindowFactory> factory);
  void SetFileChooser(std::unique_ptr<FileChooser> chooser);
  FileChooser& Chooser() { return *chooser_; }

  // Carries out a command as its menu item does; an item's key or click never reaches here
  // while the item is grayed.
  void Command(int command);

  // The menu item of a command: enable or gray it, and ask its state.
  void EnableMenuItem(int command, bool enabled);
  bool IsMenuItemEnabled(int command) const;
  QAction* MenuItem(int command) const { return menu_.Item(command); }
  QMenu* MenuPopup(int index) const { return menu_.Popups.at(index); }

  // Closes the window of a WindowTable slot, if one is open.
  void CloseWindow(int number);
  // Gives the open working windows the titles of CurrentFileName, as after Save As.
  void RetitleWindows();

  // What a completed build does at its end: enables View and Continue, sets GraphBuilt and
  // carries out View.
  void ReachGraphBuilt();

  StatLine& StatusLine() { return *statusLine_; }
  int StatusLineHeight() const { return statusLineHeight_; }
  // Hands a menu selection on to the status line, as the menu reports it.
  void MenuSelect(const MenuSelection& selection);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Closing the main window ends the program, after the question about changed work.
  void closeEvent(QCloseEvent* event) override;

 private:
  void Open();
  void GetInfo();
  void Exit();
  void About();
  void New();
  void ViewEdit();
  void AnalyticView();
  void ViewReachGraph();
  void HelpIndex();
  void HelpPage(const QString& key);
  void ReachAnalysis();

  void OnMenuHovered(QAction* action);
  void CheckMenuClosed();
  void PlaceStatusLine();
  // Keeps a window made for a slot there, has it deleted when it is closed, and shows it.
  void KeepInSlot(int number, QWidget* window);

  ZanState& state_;
  std::unique_ptr<WindowFactory> factory_;
  std::unique_ptr<FileChooser> chooser_;
  BuiltMenu menu_;
  QWidget* client_;
  StatLine* statusLine_;
  int statusLineHeight_;
  bool menuBrowsed_ = false;
};
