#include "WindowFactory.h"

#include "PNDskWindow.h"
#include "TZanMainWindow.h"

QWidget* WindowFactory::MakeNetEditor(TZanMainWindow& main, const QString& title) {
  ZanState& state = main.State();
  // Owned by the main window; its WindowTable slot empties itself when it goes.
  return new PNDskWindow({state.Graph, state.ToolMode, state.StartWithNewNet}, title, &main);
}

QWidget* WindowFactory::MakeViewer(TZanMainWindow&, const QString&) { return nullptr; }

void WindowFactory::Rebuild(TZanMainWindow&) {}

void WindowFactory::Continue(TZanMainWindow&) {}
