/*
 * Fills two tables, commands by number and window kinds by slot, which the main window searches to
 * carry out a command or make a window. The makers take the current net and file name from
 * ZanState and connect each new window back to the main window. Rebuild and Continue run on the
 * one ReachCommands held here, and their handlers capture this, so a copied table would still
 * drive the original object.
 */
#include "MainCommands.h"

#include "DskWindow.h"
#include "NodePathMenu.h"
#include "PNDskWindow.h"
#include "PlayPath.h"
#include "PrintCommands.h"
#include "SaveCommands.h"
#include "ReachAnalysisWindow.h"
#include "ShellCommands.h"
#include "ReachWindow.h"
#include "StructAnalysisWindow.h"
#include "TZanMainWindow.h"
#include "TxtWindow.h"
#include "analysis/MemoryLimit.h"
#include "net/WorkFileNames.h"

namespace zandorim {

namespace {

// CurrentNet must be set, as for both analysis makers below; their commands are listed under
// NetShown.
QWidget* MakeAnalyticWindow(TZanMainWindow& main, const QString& title) {
  auto* window = new TxtWindow(&main, title, AnalyticWindowNumber);  // owned by the main window
  window->WriteAnalyticText(*main.State().Graph.CurrentNet);
  return window;
}

// The net editor on the program's graph model and ToolMode, starting an empty net when
// StartWithNewNet is set; it draws the net again when a build ends.
QWidget* MakeNetEditor(TZanMainWindow& main, const QString& title) {
  ZanState& state = main.State();
  auto* editor = new PNDskWindow({state.Graph, state.ToolMode, state.StartWithNewNet}, title, &main);  // owned by main
  // The editor is the receiver, so Qt drops this connection when it is deleted, and a replacement
  // editor makes its own.
  QObject::connect(&main, &TZanMainWindow::BuildFinished, editor, &PNDskWindow::RepaintCanvas);
  // The captured editor pointer is also the sender: the connection ends with the editor, so the
  // lambda is not called with a dead one.
  QObject::connect(editor, &PNDskWindow::PrintRequested, &main, [&main, editor] {
    PrintCommands::PrintNet(main, editor, editor->Canvas()->NetPicture());
  });
  QObject::connect(editor, &PNDskWindow::NetFileDropped, &main, &TZanMainWindow::OpenDroppedLater);
  return editor;
}

// The viewer on the GraphFile of the current net, whose nodes offer their paths to the editor.
QWidget* MakeViewer(TZanMainWindow& main, const QString& title) {
  const ZanState& state = main.State();
  // The name is taken once, from the file current at this moment, and the viewer and its path menu
  // both get it.
  const std::string graphFile = GraphFileName(state.CurrentFileName);
  auto* viewer = new DskWindow(&main, state, title, graphFile);  // owned by the main window
  viewer->SetMenuHints([&main](const MenuSelection& selection) { main.MenuSelect(selection); });
  new NodePathMenu(viewer->GraphPane(), state, graphFile,  // owned by the pane
                   [&main](const TreePath& path) { PlayPathInEditor(main, path); });
  return viewer;
}

// The behavioural analysis of the current net, started at once.
// Its formulas' firing sequences play in the editor as the viewer's tree paths do.
QWidget* MakeReachAnalysisWindow(TZanMainWindow& main, const QString& title) {
  auto* window = new ReachAnalysisWindow(&main, title, ReachAnalysisNumber, *main.State().Graph.CurrentNet,  // owned by main
                                         DefaultMemoryLimit());
  window->SetPlayPath([&main](const TreePath& path) { PlayPathInEditor(main, path); });
  window->SetHints([&main](const MenuSelection& selection) { main.MenuSelect(selection); });
  return window;
}

// The structure report of the current net as it is now.
QWidget* MakeStructAnalysisWindow(TZanMainWindow& main, const QString& title) {
  return new StructAnalysisWindow(&main, title, StructAnalysisNumber, *main.State().Graph.CurrentNet);  // owned by main
}

}  // namespace

// The two flags are read independently: with NetShown false and GraphShown true, Continue would
// still be enabled, so keeping them consistent is up to whoever sets them.
bool IsEnabled(EnabledWhen when, const MenuStates& states) {
  switch (when) {
    case EnabledWhen::Always: return true;
    case EnabledWhen::NetShown: return states.NetShown;
    case EnabledWhen::GraphShown: return states.GraphShown;
    case EnabledWhen::Never: return false;
  }
  // Reached only by a value outside the enumerators. Having no default above lets the compiler
  // warn when a new enumerator lacks a case.
  return false;
}

MainCommands::MainCommands() {
  using W = EnabledWhen;
  namespace S = ShellCommands;
  // Continue only marks a resume as pending in reach_ and then issues CmRebuild. The Rebuild row
  // must therefore use the same reach_, or the mark would be missed and the build would start from
  // the initial marking.
  commands_ = {
      {CmOpen, W::Always, S::Open},
      {CmSave, W::NetShown, [](TZanMainWindow& main) { SaveNet(main); }},
      {CmSaveAs, W::NetShown, [](TZanMainWindow& main) { SaveNetAs(main); }},
      {CmGetInfo, W::Always, S::GetInfo},
      {CmPrintAnalytic, W::NetShown, PrintCommands::PrintAnalytic},
      {CmPrintReachGraph, W::GraphShown, PrintCommands::PrintReachGraph},
      {CmExit, W::Always, S::Exit},
      {CmAbout, W::Always, S::About},
      {CmNew, W::Always, S::New},
      {CmViewEdit, W::NetShown, S::ViewEdit},
      {CmAnalyticView, W::NetShown, S::AnalyticView},
      {CmRebuild, W::NetShown, [this](TZanMainWindow& main) { reach_.Rebuild(main); }},
      {CmViewReachGraph, W::GraphShown, S::ViewReachGraph},
      {CmContinue, W::GraphShown, [this](TZanMainWindow& main) { reach_.Continue(main); }},
      {CmHelpIndex, W::Always, S::HelpIndex},
      {CmKeyboard, W::Always, [](TZanMainWindow& main) { S::HelpPage(main, QStringLiteral("Keyboard")); }},
      {CmCommands, W::Always, [](TZanMainWindow& main) { S::HelpPage(main, QStringLiteral("Commands")); }},
      {CmProcedures, W::Always, [](TZanMainWindow& main) { S::HelpPage(main, QStringLiteral("Procedures")); }},
      {CmUsingHelp, W::Always, [](TZanMainWindow& main) { S::HelpPage(main, QStringLiteral("Using Help")); }},
      {CmStructAnalysis, W::NetShown, [](TZanMainWindow& main) { main.ReplaceWindow(StructAnalysisNumber); }},
      {CmReachAnalysis, W::NetShown, [](TZanMainWindow& main) { main.ReplaceWindow(ReachAnalysisNumber); }},
  };
  // The third value counts the terminating NUL: 80 leaves 79 characters, of which "Analytic : "
  // takes 11, so 68 remain for the file name.
  kinds_ = {
      {AnalyticWindowNumber, QStringLiteral("Analytic : "), 80, MakeAnalyticWindow},
      {NetEditorNumber, QStringLiteral("View/Edit  "), 90, MakeNetEditor},
      {ViewerNumber, QStringLiteral("Reachability graph :  "), 80, MakeViewer},
      {ReachAnalysisNumber, QStringLiteral("Reach. Analysis : "), 80, MakeReachAnalysisWindow},
      {StructAnalysisNumber, QStringLiteral("Struct. Analysis : "), 80, MakeStructAnalysisWindow},
  };
}

// The pointer leads into the vector. It stays valid as long as this object, because entries are
// neither added nor removed after the constructor.
const MainCommand* MainCommands::Command(int number) const {
  for (const MainCommand& command : commands_)
    if (command.Number == number) return &command;
  return nullptr;
}

const WindowKind* MainCommands::Kind(int slot) const {
  for (const WindowKind& kind : kinds_)
    if (kind.Slot == slot) return &kind;
  return nullptr;
}

// An unlisted number changes nothing. The handler is moved into its entry, so a number may be
// listed only once: a second match would receive a moved-from function. Replacing CmRebuild also
// changes what Continue ends up running.
void MainCommands::SetHandler(int number, CommandHandler run) {
  for (MainCommand& command : commands_)
    if (command.Number == number) command.Run = std::move(run);
}

// Only the maker changes; the title prefix and buffer size stay. Slots must be unique for the same
// reason as command numbers.
void MainCommands::SetMaker(int slot, WindowMaker make) {
  for (WindowKind& kind : kinds_)
    if (kind.Slot == slot) kind.Make = std::move(make);
}

}  // namespace zandorim
