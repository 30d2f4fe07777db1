/*
 * Assembles the editor window from toolbar, canvas, mode strip and token game bar, and routes the
 * choice of a tool through Command. Command writes the chosen number into the shared toolMode_,
 * which strip and token game hold by reference, so the new mode reaches them without being passed
 * on. In the other direction the canvas reports edits, and the title gains or loses its mark. The
 * order of creation and destruction matters because the token game bar refers to both canvas and
 * strip.
 */
#include "PNDskWindow.h"

#include <QKeySequence>
#include <QDropEvent>
#include <QResizeEvent>
#include <QShortcut>

#include "EditorArt.h"
#include "NetFileDrop.h"
#include "OwnedWindow.h"
#include "ToolbarResource.h"
#include "ToolModes.h"

namespace zandorim {

namespace {

constexpr int kToolbarHeight = 52;
constexpr int kStripHeight = 18;
constexpr uint32_t kModeChangedLParam = 0x07510000;

}  // namespace

PNDskWindow::PNDskWindow(const EditorContext& context, const QString& title, QWidget* owner,
                         std::function<void()> onDestroyed)
    : QWidget(owner, OwnedWindowFlags),
      model_(context.Model),
      toolMode_(context.ToolMode),
      onDestroyed_(std::move(onDestroyed)) {
  setObjectName("PNDskWindow");
  setWindowIcon(EditorIcon());
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(192, 192, 192));
  setPalette(grey);
  setAutoFillBackground(true);

  canvas_ = std::make_unique<TZanGWindow>(context.Model, context.ToolMode, context.StartWithNewNet, this);
  toolMode_ = ModePosition;
  strip_ = std::make_unique<PNStatus>(toolMode_, this);
  toolbar_ = std::make_unique<EditorToolbar>(kToolbarResource20, this);
  connect(toolbar_.get(), &EditorToolbar::Command, this, [this](int command) { Command(command); });
  canvas_->SetAfterEdit([this] { UpdateTitle(); });
  SetTitle(title);
  setAcceptDrops(true);

  const auto key = [this](QKeySequence sequence, bool (TZanGWindow::*step)()) {
    auto* shortcut = new QShortcut(sequence, this);  // owned by the window
    // The lambda holds copies of this and step because it runs long after the constructor's locals
    // are gone.
    connect(shortcut, &QShortcut::activated, this, [this, step] { (canvas_.get()->*step)(); });
  };
  key(QKeySequence(Qt::CTRL | Qt::Key_Z), &TZanGWindow::Undo);
  key(QKeySequence(Qt::CTRL | Qt::Key_Y), &TZanGWindow::Redo);
  key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &TZanGWindow::Redo);

  DescribeToolbar();
  // The token game's bar follows the table's last button at the table's distance.
  fireTool_ = std::make_unique<FireTool>(context.Model, toolMode_, *canvas_, *strip_, toolbar_.get());
  // The spacing is measured between the first two buttons, so at least two must exist. With a left
  // margin of 10 and a spacing of 44 the eighth button starts at x = 318 and the bar at 362.
  if (toolbar_->ButtonCount() >= 2) {
    const QRect last = toolbar_->Button(toolbar_->ButtonCount() - 1)->geometry();
    fireTool_->move(last.x() + toolbar_->Button(1)->x() - toolbar_->Button(0)->x(), last.y());
  }
  connect(fireTool_.get(), &FireTool::Chosen, this, [this] { Command(ModeFire); });

  move(DefaultX, DefaultY);
  resize(DefaultWidth, DefaultHeight);
}

PNDskWindow::~PNDskWindow() {
  // The bar goes first: it is a child of the toolbar, which would otherwise delete it and leave
  // fireTool_ to delete it again, and it refers to the canvas and the strip. onDestroyed_ runs
  // last, when all four parts are gone.
  fireTool_.reset();
  toolbar_.reset();
  canvas_.reset();
  strip_.reset();
  if (onDestroyed_) onDestroyed_();
}

void PNDskWindow::Command(int command) {
  // Print has no entry in the mode table, so the lookup below would drop it as unknown.
  if (command == ModePrint) {
    emit PrintRequested();
    return;
  }
  const ToolModeInfo* mode = FindToolMode(static_cast<int16_t>(command));
  if (!mode) return;
  // The index is that of the mode being left, since toolMode_ changes only below: leaving 502
  // passes 2.
  toolbar_->ModeChanged(toolMode_ - ModePosition, kModeChangedLParam);
  // The game ends while the old mode still stands and begins once the new one is set, because its
  // clicks count only in mode 508.
  if (mode->Command != ModeFire) fireTool_->End();
  toolMode_ = mode->Command;
  if (mode->Command == ModeFire) fireTool_->Begin();
  canvas_->SetModeCursor(mode->Cursor);
  canvas_->Session().ToolModeChanged();
  strip_->update();
}

// Every button's tip is its name; the tools of modes take Ctrl+1, Ctrl+2, ... in button order,
// keys that the program's accelerators leave free.
void PNDskWindow::DescribeToolbar() {
  for (int i = 0; i < toolbar_->ButtonCount(); ++i) {
    const int16_t command = static_cast<int16_t>(toolbar_->CommandOf(i));
    const char* name = ToolButtonName(command);
    if (!name) continue;
    // The limit of 9 keeps Key_1 + i within the digit keys. Button 6 gets Ctrl+7; Print, at index
    // 7, is no mode and gets no key.
    const bool isMode = FindToolMode(command) != nullptr && i < 9;
    toolbar_->Describe(i, QString::fromLatin1(name).trimmed(),
                       isMode ? QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + i)) : QKeySequence());
  }
}

void PNDskWindow::RepaintCanvas() {
  canvas_->viewport()->update();
  strip_->update();
}

void PNDskWindow::SetTitle(const QString& title) {
  title_ = title;
  UpdateTitle();
}

void PNDskWindow::UpdateTitle() {
  setWindowTitle(model_.History.Changed() ? QStringLiteral("*") + title_ : title_);
}

void PNDskWindow::dragEnterEvent(QDragEnterEvent* event) { AcceptNetFileDrag(event); }

void PNDskWindow::dragMoveEvent(QDragMoveEvent* event) { AcceptNetFileDrag(event); }

void PNDskWindow::dropEvent(QDropEvent* event) {
  const QString path = TakeNetFileDrop(event);
  if (!path.isEmpty()) emit NetFileDropped(path);
}

void PNDskWindow::resizeEvent(QResizeEvent* event) {
  const int w = event->size().width();
  const int h = event->size().height();
  toolbar_->setGeometry(0, 0, w, kToolbarHeight);
  // At the default 630 x 370 the canvas gets 370 - 52 - 18 = 300 rows and the strip starts at y =
  // 352.
  canvas_->setGeometry(0, kToolbarHeight, w, h - kToolbarHeight - kStripHeight);
  strip_->setGeometry(0, h - kStripHeight, w, kStripHeight);
}

}  // namespace zandorim
