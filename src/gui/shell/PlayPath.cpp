/*
 * Finds the net editor in its window slot, or has the View/Edit command open one, then switches it
 * to the Fire tool and hands it the path.
 */
#include "PlayPath.h"

#include "MainCommands.h"
#include "MessageBox.h"
#include "PNDskWindow.h"
#include "TZanMainWindow.h"

namespace zandorim {

void PlayPathInEditor(TZanMainWindow& main, const TreePath& path) {
  ZanState& state = main.State();
  auto* editor = qobject_cast<PNDskWindow*>(state.WindowTable[NetEditorNumber].data());
  if (!editor) {
    main.Command(CmViewEdit);
    // The command returns no window, so the slot is read again; it can still be empty when no
    // editor was made.
    editor = qobject_cast<PNDskWindow*>(state.WindowTable[NetEditorNumber].data());
    if (!editor) return;
  }
  editor->raise();
  editor->activateWindow();
  editor->Command(ModeFire);
  if (!editor->Fire()->PlayPath(path))
    MessageBox(&main, QStringLiteral("The path does not fit the net as it is now"), QStringLiteral("Error"),
               MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace zandorim
