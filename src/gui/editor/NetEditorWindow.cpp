/*
 * Builds the editor on the main window's graph and tool mode, both shared by reference.
 */
#include "NetEditorWindow.h"

#include "PNDskWindow.h"
#include "TZanMainWindow.h"

QWidget* MakeNetEditorWindow(TZanMainWindow& main, const QString& title) {
  ZanState& state = main.State();
  return new PNDskWindow({state.Graph, state.ToolMode, state.StartWithNewNet}, title, &main);  // owned by main
}
