#include "TZanMainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QIcon>
#include <QMenuBar>
#include <QSessionManager>
#include <QTimer>

#include "About.h"
#include "FileChooser.h"
#include "FileNameText.h"
#include "HelpWindow.h"
#include "MenuStyle.h"
#include "MessageBox.h"
#include "PNDskWindow.h"
#include "SInfoDialog.h"
#include "SaveCommands.h"
#include "SystemFont.h"
#include "TxtWindow.h"
#include "WaitCursor.h"
#include "net/NetLoader.h"
#include "net/WorkFileNames.h"

namespace {

constexpr int EditorTitleBuffer = 90;
constexpr int AnalyticTitleBuffer = 80;
constexpr int ViewerTitleBuffer = 80;
constexpr int BorderHeight = 1;

// A window title cut to the buffer it is built in (the size counts the terminating NUL).
QString CutTitle(const QString& title, int bufferSize) { return title.left(bufferSize - 1); }


}  // namespace

TZanMainWindow::TZanMainWindow(ZanState& state)
    : state_(state), factory_(std::make_unique<WindowFactory>()), chooser_(std::make_unique<QtFileChooser>()) {
  InstallMenuStyle();
  setObjectName(QStringLiteral("Zandorim:MAIN"));
  setWindowTitle(QStringLiteral("ZANDORIM"));
  setWindowIcon(QIcon(QStringLiteral(":/icons/ICO1.png")));
  setFont(SystemFont());
  resize(640, 480);
  move(0, 0);  // the frame at the top left of the screen

  client_ = new QWidget(this);  // owned by the window, as every child below
  client_->setAutoFillBackground(true);
  QPalette palette = client_->palette();
  palette.setColor(QPalette::Window, QColor(192, 192, 192));  // the scroll-bar colour of the class
  client_->setPalette(palette);
  setCentralWidget(client_);
  client_->installEventFilter(this);

  // WM_CREATE: the menu, the status line and its height, the start-up grays.
  menu_ = BuildMenu(*menuBar(), ZanMenu, ZanAcc);
  for (QAction* action : menu_.Actions)
    connect(action, &QAction::triggered, this, [this, action] { Command(CommandOf(action)); });
  connect(menuBar(), &QMenuBar::hovered, this, &TZanMainWindow::OnMenuHovered);
  for (QMenu* popup : menu_.Popups)
    connect(popup, &QMenu::aboutToHide, this, [this] { QTimer::singleShot(0, this, &TZanMainWindow::CheckMenuClosed); });
  menuBar()->installEventFilter(this);

  HintPopups popups;
  for (size_t i = 0; i < popups.MenuPopups.size(); ++i) popups.MenuPopups[i] = menu_.Popups[i];
  statusLine_ = new StatLine(client_, popups);
  statusLineHeight_ = QFontMetrics(font()).height() + 2 * BorderHeight;

  for (int command : {CmSave, CmSaveAs, CmViewEdit, CmAnalyticView, CmRebuild, CmViewReachGraph, CmContinue,
                      CmReachAnalysis})
    EnableMenuItem(command, false);
  PlaceStatusLine();

  // The end of the desktop session asks about changed work, as closing the window does.
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
    if (!manager.allowsInteraction()) return;
    if (!MayDropChanges(*this)) manager.cancel();
    manager.release();
  });
}

TZanMainWindow::~TZanMainWindow() {
  // The owned windows go first, while the main window they may call on is still whole.
  for (int number = 0; number < WindowTableSize; ++number) CloseWindow(number);
}

void TZanMainWindow::SetWindowFactory(std::unique_ptr<WindowFactory> factory) { factory_ = std::move(factory); }

void TZanMainWindow::SetFileChooser(std::unique_ptr<FileChooser> chooser) { chooser_ = std::move(chooser); }

void TZanMainWindow::Command(int command) {
  switch (command) {
    case CmOpen: Open(); break;
    case CmSave: SaveNet(*this); break;
    case CmSaveAs: SaveNetAs(*this); break;
    case CmGetInfo: GetInfo(); break;
    case CmExit: Exit(); break;
    case CmAbout: About(); break;
    case CmNew: New(); break;
    case CmViewEdit: ViewEdit(); break;
    case CmAnalyticView: AnalyticView(); break;
    case CmRebuild: factory_->Rebuild(*this); break;
    case CmContinue: factory_->Continue(*this); break;
    case CmViewReachGraph: ViewReachGraph(); break;
    case CmHelpIndex: HelpIndex(); break;
    case CmKeyboard: HelpPage(QStringLiteral("Keyboard")); break;
    case CmCommands: HelpPage(QStringLiteral("Commands")); break;
    case CmProcedures: HelpPage(QStringLiteral("Procedures")); break;
    case CmUsingHelp: HelpPage(QStringLiteral("Using Help")); break;
    case CmReachAnalysis: ReachAnalysis(); break;
    default: break;  // the grayed items of the resource have no response
  }
}

void TZanMainWindow::EnableMenuItem(int command, bool enabled) {
  if (QAction* action = menu_.Item(command)) action->setEnabled(enabled);
}

bool TZanMainWindow::IsMenuItemEnabled(int command) const {
  const QAction* action = menu_.Item(command);
  return action && action->isEnabled();
}

void TZanMainWindow::CloseWindow(int number) {
  // Deleting the window takes it off the screen; its slot empties itself.
  if (QWidget* window = state_.WindowTable[number]) delete window;
}

void TZanMainWindow::KeepInSlot(int number, QWidget* window) {
  state_.WindowTable[number] = window;
  if (!window) return;
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
}

void TZanMainWindow::Open() {
  if (!MayDropChanges(*this)) return;
  const std::string kept = state_.CurrentFileName;
  const OpenFileRequest request{QStringLiteral("Open a File"), QStringLiteral("NET files (*.NET)"),
                                QStringLiteral("net"),
                                kept == UntitledFileName ? QStringLiteral("*.net") : FromFileName(kept)};
  const std::optional<QString> chosen = chooser_->ChooseFileToOpen(this, request);
  if (!chosen) return;
  state_.CurrentFileName = ToFileName(*chosen);

  for (int command : {CmSave, CmSaveAs, CmViewEdit, CmAnalyticView, CmRebuild, CmViewReachGraph, CmContinue})
    EnableMenuItem(command, false);
  CloseWindow(AnalyticWindowNumber);
  CloseWindow(ViewerNumber);
  CloseWindow(NetEditorNumber);

  LoadedNet loaded;
  {
    WaitCursor wait(state_.WaitCursor);
    // The old net goes before the new one is read, whatever the outcome: a failed Open
    // leaves no net behind.
    state_.Graph.CurrentNet.reset();
    state_.Graph.NetExists = false;
    state_.Graph.History.StartClean();
    loaded = NetLoader(state_.CurrentFileName);
  }
  if (loaded.Result != LoadResult::Loaded) {
    state_.CurrentFileName = std::string(UntitledFileName);
    const LoadMessage message = LoadResultMessage(loaded.Result);
    MessageBox(this, QString::fromUtf8(message.Text), QString::fromUtf8(message.Caption),
               MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  state_.Graph.CurrentNet = std::move(loaded.Net);
  state_.Graph.GraphElements = std::move(loaded.Elements);
  state_.Graph.NetExists = true;
  for (int command : {CmSave, CmSaveAs, CmViewEdit, CmAnalyticView, CmRebuild}) EnableMenuItem(command, true);
  if (CanOpenForReading(GraphFileName(state_.CurrentFileName))) {
    EnableMenuItem(CmViewReachGraph, true);
    EnableMenuItem(CmContinue, true);
    state_.GraphBuilt = true;
  }
  ViewEdit();
}

void TZanMainWindow::New() {
  if (!MayDropChanges(*this)) return;
  WaitCursor wait(state_.WaitCursor);
  CloseWindow(NetEditorNumber);
  CloseWindow(AnalyticWindowNumber);
  CloseWindow(ViewerNumber);
  state_.StartWithNewNet = true;
  KeepInSlot(NetEditorNumber, factory_->MakeNetEditor(*this, QStringLiteral("New <untitled>")));
  state_.CurrentFileName = std::string(UntitledFileName);
  for (int command : {CmSave, CmSaveAs, CmViewEdit, CmAnalyticView, CmRebuild}) EnableMenuItem(command, true);
  EnableMenuItem(CmViewReachGraph, false);
  EnableMenuItem(CmContinue, false);
}

void TZanMainWindow::ViewEdit() {
  WaitCursor wait(state_.WaitCursor);
  CloseWindow(NetEditorNumber);
  state_.StartWithNewNet = false;
  const QString title = CutTitle(QStringLiteral("View/Edit  ") + FromFileName(state_.CurrentFileName), EditorTitleBuffer);
  KeepInSlot(NetEditorNumber, factory_->MakeNetEditor(*this, title));
}

void TZanMainWindow::AnalyticView() {
  if (!state_.Graph.NetExists || !state_.Graph.CurrentNet) {
    MessageBox(this, QStringLiteral("Structure not created"), QStringLiteral("Error"), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  WaitCursor wait(state_.WaitCursor);
  CloseWindow(AnalyticWindowNumber);
  const QString title =
      CutTitle(QStringLiteral("Analytic : ") + FromFileName(state_.CurrentFileName), AnalyticTitleBuffer);
  auto* window = new TxtWindow(this, title, AnalyticWindowNumber);  // owned by the main window
  KeepInSlot(AnalyticWindowNumber, window);
  window->WriteAnalyticText(*state_.Graph.CurrentNet);
}

void TZanMainWindow::ViewReachGraph() {
  {
    WaitCursor wait(state_.WaitCursor);
    CloseWindow(ViewerNumber);
  }
  // The message box, like every other, is answered under the ordinary cursor.
  if (!state_.GraphBuilt) {
    MessageBox(this, QStringLiteral("Graph not built"), QStringLiteral("Error"), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  WaitCursor wait(state_.WaitCursor);
  const QString title =
      CutTitle(QStringLiteral("Reachability graph :  ") + FromFileName(state_.CurrentFileName), ViewerTitleBuffer);
  KeepInSlot(ViewerNumber, factory_->MakeViewer(*this, title));
}

void TZanMainWindow::ReachGraphBuilt() {
  state_.GraphBuilt = true;
  EnableMenuItem(CmViewReachGraph, true);
  EnableMenuItem(CmContinue, true);
  Command(CmViewReachGraph);
}

void TZanMainWindow::RetitleWindows() {
  const QString name = FromFileName(state_.CurrentFileName);
  if (auto* editor = qobject_cast<PNDskWindow*>(state_.WindowTable[NetEditorNumber].data()))
    editor->SetTitle(CutTitle(QStringLiteral("View/Edit  ") + name, EditorTitleBuffer));
  if (QWidget* analytic = state_.WindowTable[AnalyticWindowNumber])
    analytic->setWindowTitle(CutTitle(QStringLiteral("Analytic : ") + name, AnalyticTitleBuffer));
  if (QWidget* viewer = state_.WindowTable[ViewerNumber])
    viewer->setWindowTitle(CutTitle(QStringLiteral("Reachability graph :  ") + name, ViewerTitleBuffer));
}

void TZanMainWindow::closeEvent(QCloseEvent* event) {
  if (!MayDropChanges(*this)) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

void TZanMainWindow::Exit() {
  if (!MayDropChanges(*this)) return;
  if (MessageBox(this, QStringLiteral("Are you really want to quit?"), QStringLiteral("Stop"),
                 MB_YESNO | MB_ICONSTOP) == IDYES)
    QCoreApplication::exit(0);
}

void TZanMainWindow::GetInfo() {
  SInfoDialog dialog(this, state_);
  dialog.exec();
}

void TZanMainWindow::About() {
  AboutDialog dialog(this);
  dialog.exec();
}

void TZanMainWindow::HelpIndex() { WinHelp(this, HelpIndexKey); }

void TZanMainWindow::HelpPage(const QString& key) { WinHelp(this, key); }

void TZanMainWindow::ReachAnalysis() {
  MessageBox(this, QStringLiteral("Tool is not implemented"), QStringLiteral("Reach. Analysis Tool"),
             MB_OK | MB_ICONEXCLAMATION);
}

void TZanMainWindow::MenuSelect(const MenuSelection& selection) { statusLine_->ShowMenuHint(selection); }

void TZanMainWindow::OnMenuHovered(QAction* action) {
  menuBrowsed_ = true;
  if (action->menu()) {
    MenuSelect({0, MF_POPUP, action->menu()});
  } else {
    MenuSelect({uint16_t(CommandOf(action)), uint16_t(action->isEnabled() ? 0 : MF_GRAYED), nullptr});
  }
}

// The menu has closed when the bar has no highlighted title and no popup is open.
void TZanMainWindow::CheckMenuClosed() {
  if (!menuBrowsed_ || menuBar()->activeAction()) return;
  for (const QMenu* popup : menu_.Popups)
    if (popup->isVisible()) return;
  menuBrowsed_ = false;
  MenuSelect({0, MenuClosedFlags, nullptr});
}

bool TZanMainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && event->type() == QEvent::Resize) PlaceStatusLine();
  if (watched == menuBar()) {
    switch (event->type()) {
      case QEvent::FocusOut:
      case QEvent::Leave:
      case QEvent::KeyPress:
      case QEvent::MouseButtonRelease:
        QTimer::singleShot(0, this, &TZanMainWindow::CheckMenuClosed);
        break;
      default:
        break;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// The strip covers the bottom StatusLineHeight + 5 rows of the client area and reaches one
// row below it, so that its lower border is out of sight.
void TZanMainWindow::PlaceStatusLine() {
  const int w = client_->width(), h = client_->height(), s = statusLineHeight_;
  statusLine_->setGeometry(0, h - s - 5, w, s + 6);
}
