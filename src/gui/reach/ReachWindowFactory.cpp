/*
 * Makes the viewer window on the graph work file whose name is derived from the current net's file
 * name.
 */
#include "ReachWindowFactory.h"

#include "DskWindow.h"
#include "TZanMainWindow.h"
#include "net/WorkFileNames.h"

QWidget* ReachWindowFactory::MakeViewer(TZanMainWindow& main, const QString& title) {
  const ZanState& state = main.State();
  return new DskWindow(&main, state, title, GraphFileName(state.CurrentFileName));  // owned by the main window
}
