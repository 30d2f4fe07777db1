#include "SaveCommands.h"

#include <QFile>

#include "FileChooser.h"
#include "FileNameText.h"
#include "MessageBox.h"
#include "TZanMainWindow.h"
#include "WaitCursor.h"
#include "editor/PictureFile.h"
#include "net/WorkFileNames.h"

namespace zandorim {

namespace {

bool Exists(const std::string& path) { return QFile::exists(FromFileName(path)); }

// Writes the net under the name; on failure says why and leaves everything as it was.
bool WriteUnder(TZanMainWindow& main, const std::string& netFileName) {
  ZanState& state = main.State();
  Result<> written;
  {
    WaitCursor wait(state.WaitCursor);
    written = WriteNetAndPicture(netFileName, *state.Graph.CurrentNet, PictureFileName(netFileName),
                                 *state.Graph.GraphElements);
  }
  if (!written) {
    MessageBox(&main, QStringLiteral("The net was not saved.\n") + QString::fromStdString(written.Error().Message),
               QStringLiteral("Error"), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  state.Graph.History.MarkSaved();
  state.NameBorrowed = false;
  return true;
}

// Saving needs both the structure and its picture elements, and WriteUnder dereferences both
// without checking, so its callers must test this first.
bool HasNet(const ZanState& state) { return state.Graph.CurrentNet && state.Graph.GraphElements; }

bool HasChanges(const ZanState& state) { return HasNet(state) && state.Graph.History.Changed(); }

}  // namespace

QString SaveChangesQuestion(const QString& name) { return QStringLiteral("Save changes to %1?").arg(name); }

QString ReplaceQuestion(const QString& name) {
  return QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(name);
}

bool SaveNet(TZanMainWindow& main) {
  ZanState& state = main.State();
  if (!HasNet(state)) return false;
  if (state.CurrentFileName == UntitledFileName) return SaveNetAs(main);
  // An imported net's name is the NET file beside its PNML file: another pair there is asked about.
  if (state.NameBorrowed && (Exists(state.CurrentFileName) || Exists(PictureFileName(state.CurrentFileName)))) {
    const QString name = FromFileName(state.CurrentFileName);
    if (MessageBox(&main, ReplaceQuestion(name), SaveAsTitle, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
      return SaveNetAs(main);
  }
  if (!WriteUnder(main, state.CurrentFileName)) return false;
  main.RetitleWindows();
  return true;
}

bool SaveNetAs(TZanMainWindow& main) {
  ZanState& state = main.State();
  if (!HasNet(state)) return false;
  const std::string& current = state.CurrentFileName;
  const OpenFileRequest request{SaveAsTitle, QStringLiteral("NET files (*.NET)"), QStringLiteral("net"),
                                current == UntitledFileName ? QStringLiteral("*.net") : FromFileName(current)};
  std::string chosen;
  // Refusing to replace a file leads back to the save dialog with the same request. Only a
  // cancelled dialog leaves the loop without a name.
  for (;;) {
    const std::optional<QString> answer = main.Chooser().ChooseFileToSave(&main, request);
    if (!answer) return false;
    chosen = ToFileName(*answer);
    // The pair is one thing: replacing either file of another net is asked first.
    if (!Exists(chosen) && !Exists(PictureFileName(chosen))) break;
    if (MessageBox(&main, ReplaceQuestion(*answer), SaveAsTitle, MB_YESNO | MB_ICONEXCLAMATION) == IDYES) break;
  }
  if (!WriteUnder(main, chosen)) return false;

  // The new name is taken only now, so a failed write leaves the net under its old name.
  state.CurrentFileName = chosen;
  // The graph file is looked up under the new name and nothing here copies the old one. A net
  // whose graph was built as a.net and is saved as b.net has GraphBuilt false, unless b.net
  // already has a readable graph file.
  state.GraphBuilt = CanOpenForReading(GraphFileName(chosen));
  main.SetMenuStates({main.CurrentMenuStates().NetShown, state.GraphBuilt});
  main.RetitleWindows();
  return true;
}

bool MayDropChanges(TZanMainWindow& main) {
  ZanState& state = main.State();
  if (!HasChanges(state)) return true;
  const int answer = MessageBox(&main, SaveChangesQuestion(FromFileName(state.CurrentFileName)), SaveChangesCaption,
                                MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDYES) return SaveNet(main);
  // Anything but Yes or No counts as Cancel, so the caller must stop.
  return answer == IDNO;
}

void AnswerSessionEnd(TZanMainWindow& main, const SessionEnd& session) {
  ZanState& state = main.State();
  if (!HasChanges(state)) return;
  // The turn is requested first, and a refusal skips MayDropChanges, so no question appears that
  // the session gave no time for.
  if (!session.AllowsInteraction() || !MayDropChanges(main)) {
    session.Cancel();  // releasing the turn after Cancel would let the session end all the same
    return;
  }
  // After No, the windows the session closes next do not ask again (after Yes nothing is changed).
  state.Graph.History.MarkDropped();
  session.Release();
}

}  // namespace zandorim
