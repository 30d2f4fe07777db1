#include "DskWindow.h"

#include <algorithm>

#include <QActionEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QTimer>

#include "NodeFinder.h"
#include "NodeInfoPane.h"
#include "OwnedWindow.h"
#include "PaneDivider.h"
#include "ReachWindow.h"
#include "StatLine.h"
#include "SystemFont.h"
#include "ZoomMenu.h"

namespace zandorim {

namespace {

constexpr int BorderHeight = 1;
constexpr int TextPaneExtra = 105;

// The client area, which lays the panes out whenever its size changes.
class DskClient : public QWidget {
 public:
  explicit DskClient(DskWindow& owner) : QWidget(&owner), owner_(owner) {}

 protected:
  void resizeEvent(QResizeEvent* event) override { owner_.LayOutPanes(event->size()); }

 private:
  DskWindow& owner_;
};

// The menu bar's events after which the menu may have closed, and its popups' closing, also of
// popups added later.
class MenuCloseWatch : public QObject {
 public:
  MenuCloseWatch(QMenuBar& bar, std::function<void()> check) : QObject(&bar), check_(std::move(check)) {
    for (QAction* action : bar.actions()) Watch(action);
    bar.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ActionAdded:
        Watch(static_cast<QActionEvent*>(event)->action());
        break;
      case QEvent::FocusOut:
      case QEvent::Leave:
      case QEvent::KeyPress:
      case QEvent::MouseButtonRelease:
        Later();
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void Watch(QAction* action) {
    if (action->menu()) connect(action->menu(), &QMenu::aboutToHide, this, &MenuCloseWatch::Later);
  }
  void Later() { QTimer::singleShot(0, this, check_); }

  std::function<void()> check_;
};

}  // namespace

DskWindow::DskWindow(QWidget* owner, const ZanState& state, const QString& title, const std::string& graphFile)
    : QMainWindow(owner, OwnedWindowFlags) {
  setObjectName(QStringLiteral("DskWindow:CHILD"));
  setWindowTitle(title);
  setWindowIcon(QIcon(QStringLiteral(":/icons/ICO3.png")));
  setFont(SystemFont());
  QAction* print = menuBar()->addAction(QStringLiteral("&Print"));
  print->setData(CmPrint);
  print->setEnabled(false);

  client_ = new DskClient(*this);  // owned by the window, as the panes by the client
  setCentralWidget(client_);
  textPane_ = new NodeInfoPane(client_);
  graphPane_ = new ReachWindow(client_, state, *textPane_, graphFile);
  divider_ = new PaneDivider(client_, [this](int row) { DragDividerTo(row); });
  count_ = new QLabel(CountText(), this);
  count_->setContentsMargins(0, 0, 6, 0);
  menuBar()->setCornerWidget(count_, Qt::TopRightCorner);
  graphPane_->setFocus();
  zoom_ = AddZoomMenu(*menuBar(), *graphPane_);
  finder_ = new NodeFinder(*this, state);  // owned by the window
  WatchMenuHints();
  textPaneHeight_ = QFontMetrics(font()).height() + 2 * BorderHeight;
  textShare_ = textPaneHeight_ + TextPaneExtra;

  move(30, 50);
  resize(OpeningWidth, OpeningHeight);
}

QString DskWindow::CountText() const {
  const GraphIndex& index = graphPane_->Index();
  return QString::fromStdString(GraphCountText(index.NodeCount(), index.LevelCount()));
}

void DskWindow::LayOutPanes(QSize client) {
  const int w = client.width();
  const int h = client.height();
  graphPane_->setGeometry(0, 0, w, std::max(0, h - textShare_));
  textPane_->setGeometry(0, h - textShare_ + 1, w, textShare_);
  divider_->PlaceAt(h - textShare_, w);
}

// The row between the panes is the client height less the text pane's height.
void DskWindow::DragDividerTo(int row) {
  const int h = client_->height();
  textShare_ = std::clamp(h - row, textPaneHeight_, std::max(textPaneHeight_, h));
  LayOutPanes(client_->size());
}

// Every item of the bar, and of its popups, carries its command number (a popup on its title).
void DskWindow::WatchMenuHints() {
  connect(menuBar(), &QMenuBar::hovered, this, [this](QAction* action) {
    if (!hint_) return;
    menuBrowsed_ = true;
    hint_({uint16_t(action->data().toInt()), uint16_t(action->isEnabled() ? 0 : MF_GRAYED), nullptr});
  });
  new MenuCloseWatch(*menuBar(), [this] { CheckMenuClosed(); });  // owned by the bar
}

void DskWindow::CheckMenuClosed() {
  if (!menuBrowsed_ || menuBar()->activeAction()) return;
  for (QAction* action : menuBar()->actions())
    if (action->menu() && action->menu()->isVisible()) return;
  menuBrowsed_ = false;
  if (hint_) hint_({0, MenuClosedFlags, nullptr});
}

}  // namespace zandorim
