#pragma once
// The windows and commands that the main window hands on to other parts of the program.
//
// The main window does everything around them itself: the menu states, the shared state,
// closing the old window of a kind, the window titles and the WindowTable slot. A factory
// only makes the window or carries out the command. A window is made with the main window
// as its parent and OwnedWindowFlags (a top-level window the main window owns); the main
// window then shows it and has it deleted when the user closes it, which empties its slot.
//   MakeNetEditor  New (StartWithNewNet set) and View/Edit: the net editor, slot 2;
//   MakeViewer     View of the reachability graph: the viewer on GraphFileName of
//                  CurrentFileName, slot 3;
//   Rebuild, Continue  commands 12 and 19; at the end of a completed build the factory
//                  calls TZanMainWindow::ReachGraphBuilt(), which enables View and
//                  Continue, sets GraphBuilt and carries out View.
// Returning null means no window could be made: the slot stays empty and nothing is shown.
// This default makes no windows and does nothing; the program's factory is handed to TZanApp
// in src/app/main.cpp.

#include <QString>

class QWidget;
class TZanMainWindow;

class WindowFactory {
 public:
  virtual ~WindowFactory() = default;
  virtual QWidget* MakeNetEditor(TZanMainWindow& main, const QString& title);
  virtual QWidget* MakeViewer(TZanMainWindow& main, const QString& title);
  virtual void Rebuild(TZanMainWindow& main);
  virtual void Continue(TZanMainWindow& main);
};
