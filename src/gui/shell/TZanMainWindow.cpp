#include "TZanMainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QIcon>
#include <QMenuBar>
#include <QSessionManager>
#include <QTimer>
#include <new>

#include "FileChooser.h"
#include "FileNameText.h"
#include "PrintChooser.h"
#include "MenuStyle.h"
#include "NetFileDrop.h"
#include "PNDskWindow.h"
#include "SaveCommands.h"
#include "MessageBox.h"
#include "ShellCommands.h"
#include "SystemFont.h"
#include "WaitCursor.h"

namespace zandorim {

namespace {

constexpr int BorderHeight = 1;

// A window title cut to the buffer it is built in (the size counts the terminating NUL).
QString CutTitle(const QString& title, int bufferSize) { return title.left(bufferSize - 1); }

}  // namespace

TZanMainWindow::TZanMainWindow(ZanState& state)
    : state_(state), chooser_(std::make_unique<QtFileChooser>()), printing_(std::make_unique<QtPrintChooser>()) {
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

  SetMenuStates({});
  PlaceStatusLine();

  setAcceptDrops(true);

  // The end of the desktop session asks about changed work, as closing the window does.
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
    AnswerSessionEnd(*this, {[&manager] { return manager.allowsInteraction(); }, [&manager] { manager.release(); },
                             [&manager] { manager.cancel(); }});
  });
}

TZanMainWindow::~TZanMainWindow() {
  // The owned windows go first, while the main window they may call on is still whole.
  for (int number = 0; number < WindowTableSize; ++number) CloseWindow(number);
}

void TZanMainWindow::SetFileChooser(std::unique_ptr<FileChooser> chooser) { chooser_ = std::move(chooser); }

void TZanMainWindow::SetPrintChooser(std::unique_ptr<PrintChooser> printing) { printing_ = std::move(printing); }

void TZanMainWindow::Command(int command) {
  const MainCommand* entry = commands_.Command(command);
  if (!entry || !entry->Run) return;  // the grayed items of the resource have no response
  const CommandHandler run = entry->Run;  // a copy: the handler may change the table
  // Running out of memory ends the command, not the program; the commands that read or build
  // say so themselves where they can keep more.
  try {
    run(*this);
  } catch (const std::bad_alloc&) {
    MessageBox(this, QStringLiteral("Not enough memory to carry out the command."), QStringLiteral("Error"),
               MB_OK | MB_ICONEXCLAMATION);
  }
}

void TZanMainWindow::SetMenuStates(const MenuStates& states) {
  menuStates_ = states;
  for (const MainCommand& command : commands_.Commands())
    EnableMenuItem(command.Number, IsEnabled(command.Enabled, states));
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

QWidget* TZanMainWindow::ReplaceWindow(int slot) {
  const WindowKind* kind = commands_.Kind(slot);
  const QString name = FromFileName(state_.CurrentFileName);
  return ReplaceWindow(slot, kind ? kind->TitlePrefix + name : name);
}

QWidget* TZanMainWindow::ReplaceWindow(int slot, const QString& title) {
  WaitCursor wait(state_.WaitCursor);
  CloseWindow(slot);
  const WindowKind* kind = commands_.Kind(slot);
  QWidget* window = kind && kind->Make ? kind->Make(*this, CutTitle(title, kind->TitleBuffer)) : nullptr;
  KeepInSlot(slot, window);
  return window;
}

void TZanMainWindow::RetitleWindows() {
  const QString name = FromFileName(state_.CurrentFileName);
  for (int slot = 0; slot < WindowTableSize; ++slot) {
    QWidget* window = state_.WindowTable[slot];
    const WindowKind* kind = commands_.Kind(slot);
    if (!window || !kind) continue;
    const QString title = CutTitle(kind->TitlePrefix + name, kind->TitleBuffer);
    // The editor marks a changed net in its title itself.
    if (auto* editor = qobject_cast<PNDskWindow*>(window))
      editor->SetTitle(title);
    else
      window->setWindowTitle(title);
  }
}

void TZanMainWindow::closeEvent(QCloseEvent* event) {
  // Changes the user dropped at the end of the desktop session are not asked about again when
  // the session closes the window.
  if (!state_.Graph.History.Dropped() && !MayDropChanges(*this)) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

void TZanMainWindow::dragEnterEvent(QDragEnterEvent* event) { AcceptNetFileDrag(event); }

void TZanMainWindow::dragMoveEvent(QDragMoveEvent* event) { AcceptNetFileDrag(event); }

void TZanMainWindow::dropEvent(QDropEvent* event) {
  const QString path = TakeNetFileDrop(event);
  if (!path.isEmpty()) OpenDroppedLater(path);
}

void TZanMainWindow::OpenDroppedLater(const QString& path) {
  QTimer::singleShot(0, this, [this, path] { ShellCommands::OpenDropped(*this, path); });
}

void TZanMainWindow::KeepInSlot(int number, QWidget* window) {
  state_.WindowTable[number] = window;
  if (!window) return;
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
}

void TZanMainWindow::ReachGraphBuilt() {
  state_.GraphBuilt = true;
  SetMenuStates({menuStates_.NetShown, true});
  Command(CmViewReachGraph);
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

}  // namespace zandorim
