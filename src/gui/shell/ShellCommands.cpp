#include "ShellCommands.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <new>
#include <optional>

#include "About.h"
#include "AutomaticPictureOffer.h"
#include "FileChooser.h"
#include "FileNameText.h"
#include "HelpWindow.h"
#include "MessageBox.h"
#include "SInfoDialog.h"
#include "PnmlOpen.h"
#include "SaveCommands.h"
#include "TZanMainWindow.h"
#include "WaitCursor.h"
#include "editor/NetLoader.h"
#include "net/WorkFileNames.h"

namespace zandorim {

namespace {

void SayError(TZanMainWindow& main, const QString& text) {
  MessageBox(&main, text, QStringLiteral("Error"), MB_OK | MB_ICONEXCLAMATION);
}

void SayLoadFailure(TZanMainWindow& main, LoadResult result) {
  const LoadMessage message = LoadResultMessage(result);
  MessageBox(&main, QString::fromUtf8(message.Text), QString::fromUtf8(message.Caption), MB_OK | MB_ICONEXCLAMATION);
}

// NetLoader, with running out of memory as a failure of its own, said in a message box;
// nothing when it ran out.
std::optional<Result<LoadedNet>> LoadNet(TZanMainWindow& main, const std::string& file) {
  try {
    WaitCursor wait(main.State().WaitCursor);
    return NetLoader(file);
  } catch (const std::bad_alloc&) {
    SayError(main, QStringLiteral("Not enough memory to open the net."));
    return std::nullopt;
  }
}

// Open shows NET and PNML files at first; the other filters narrow to one kind.
const QString OpenFilters =
    QStringLiteral("NET and PNML files (*.NET *.PNML);;NET files (*.NET);;PNML files (*.PNML)");

// The net of a PNML file, shown under the name of the NET file beside it and not yet saved
// (PnmlOpen.h); a refused file is said with its faults. Whether the net was imported.
bool ImportPnml(TZanMainWindow& main, const std::string& pnmlFile) {
  ZanState& state = main.State();
  Result<zandorim::ImportedNet> imported = [&] {
    WaitCursor wait(state.WaitCursor);
    return zandorim::ImportPnmlForEditor(pnmlFile);
  }();
  if (!imported) {
    SayError(main, QStringLiteral("%1 was not opened:\n%2")
                       .arg(FromFileName(pnmlFile), QString::fromStdString(imported.Error().Message)));
    return false;
  }
  state.CurrentFileName = DerivedFileName(pnmlFile, "net");
  state.Graph.CurrentNet = std::move(imported->Net);
  state.Graph.GraphElements = std::move(imported->Elements);
  state.Graph.NetExists = true;
  state.Graph.History.StartUnsaved();
  state.NameBorrowed = true;
  // Work files beside the name were built from another net, if from any: none is offered.
  state.GraphBuilt = false;
  main.SetMenuStates({true, false});
  ShellCommands::ViewEdit(main);
  return true;
}

}  // namespace

namespace ShellCommands {

void Open(TZanMainWindow& main) {
  if (!MayDropChanges(main)) return;
  ZanState& state = main.State();
  const std::string kept = state.CurrentFileName;
  const OpenFileRequest request{QStringLiteral("Open a File"), OpenFilters,
                                QStringLiteral("net"),
                                kept == UntitledFileName ? QStringLiteral("*.net") : FromFileName(kept)};
  const std::optional<QString> chosen = main.Chooser().ChooseFileToOpen(&main, request);
  if (chosen) OpenFile(main, *chosen);
}

void OpenFile(TZanMainWindow& main, const QString& path) {
  ZanState& state = main.State();
  state.CurrentFileName = ToFileName(path);

  main.SetMenuStates({});
  main.CloseWindow(AnalyticWindowNumber);
  main.CloseWindow(ViewerNumber);
  main.CloseWindow(NetEditorNumber);

  // The old net goes before the new one is read, whatever the outcome: a failed Open
  // leaves no net behind.
  state.Graph.CurrentNet.reset();
  state.Graph.NetExists = false;
  state.Graph.History.StartClean();
  state.NameBorrowed = false;
  const std::string chosenName = state.CurrentFileName;
  if (zandorim::IsPnmlFile(chosenName)) {
    if (!ImportPnml(main, chosenName)) state.CurrentFileName = std::string(UntitledFileName);
    return;
  }
  std::optional<Result<LoadedNet>> loaded = LoadNet(main, chosenName);
  if (!loaded) {
    state.CurrentFileName = std::string(UntitledFileName);
    return;
  }
  if (!*loaded) {
    state.CurrentFileName = std::string(UntitledFileName);
    SayLoadFailure(main, LoadResultOf(*loaded));
    // A net without a picture can still be opened with one laid out for it.
    if (LoadResultOf(*loaded) != LoadResult::NoPicture || !OfferAutomaticPicture(&main, chosenName)) return;
    loaded = LoadNet(main, chosenName);
    if (!loaded) return;
    if (!*loaded) return SayLoadFailure(main, LoadResultOf(*loaded));
    state.CurrentFileName = chosenName;
  }
  state.Graph.CurrentNet = std::move((*loaded)->Net);
  state.Graph.GraphElements = std::move((*loaded)->Elements);
  state.Graph.NetExists = true;
  const bool graphStored = CanOpenForReading(GraphFileName(state.CurrentFileName));
  if (graphStored) state.GraphBuilt = true;
  main.SetMenuStates({true, graphStored});
  ViewEdit(main);
}

void OpenDropped(TZanMainWindow& main, const QString& path) {
  if (MayDropChanges(main)) OpenFile(main, path);
}

// An absolute path contains a '/', which SInfoValues looks for when it shows the file's name.
void OpenAtStart(TZanMainWindow& main, const QString& path) { OpenFile(main, QFileInfo(path).absoluteFilePath()); }

void New(TZanMainWindow& main) {
  if (!MayDropChanges(main)) return;
  ZanState& state = main.State();
  {
    WaitCursor wait(state.WaitCursor);
    main.CloseWindow(NetEditorNumber);
    main.CloseWindow(AnalyticWindowNumber);
    main.CloseWindow(ViewerNumber);
    state.StartWithNewNet = true;
    main.ReplaceWindow(NetEditorNumber, QStringLiteral("New <untitled>"));
  }
  state.CurrentFileName = std::string(UntitledFileName);
  state.NameBorrowed = false;
  main.SetMenuStates({true, false});
}

// Clearing the flag first matters after New, which leaves it set.
void ViewEdit(TZanMainWindow& main) {
  main.State().StartWithNewNet = false;
  main.ReplaceWindow(NetEditorNumber);
}

void AnalyticView(TZanMainWindow& main) {
  const ZanState& state = main.State();
  if (!state.Graph.NetExists || !state.Graph.CurrentNet) return SayError(main, QStringLiteral("Structure not created"));
  main.ReplaceWindow(AnalyticWindowNumber);
}

void ViewReachGraph(TZanMainWindow& main) {
  {
    WaitCursor wait(main.State().WaitCursor);
    // The old viewer is closed even when there is no graph to show, so an outdated picture does
    // not stay on the screen behind the error.
    main.CloseWindow(ViewerNumber);
  }
  // The message box, like every other, is answered under the ordinary cursor.
  if (!main.State().GraphBuilt) return SayError(main, QStringLiteral("Graph not built"));
  main.ReplaceWindow(ViewerNumber);
}

void Exit(TZanMainWindow& main) {
  // Two questions can follow each other here: one about changed work, then one about quitting.
  // Answering No to the second keeps the program running, with any save already done.
  if (!MayDropChanges(main)) return;
  if (MessageBox(&main, QStringLiteral("Are you really want to quit?"), QStringLiteral("Stop"),
                 MB_YESNO | MB_ICONSTOP) == IDYES)
    QCoreApplication::exit(0);
}

void GetInfo(TZanMainWindow& main) {
  SInfoDialog dialog(&main, main.State());
  dialog.exec();
}

void About(TZanMainWindow& main) {
  AboutDialog dialog(&main);
  dialog.exec();
}

void HelpIndex(TZanMainWindow& main) { WinHelp(&main, HelpIndexKey); }

void HelpPage(TZanMainWindow& main, const QString& key) { WinHelp(&main, key); }

}  // namespace ShellCommands

}  // namespace zandorim
