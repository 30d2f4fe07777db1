#include "DskWindow.h"

#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QResizeEvent>

#include "NodeInfoPane.h"
#include "OwnedWindow.h"
#include "ReachWindow.h"
#include "SystemFont.h"
#include "ZoomMenu.h"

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
  graphPane_->setFocus();
  zoom_ = AddZoomMenu(*menuBar(), *graphPane_);
  hints_ = new ViewerMenuHints(*menuBar());  // owned by the bar
  count_ = new QLabel(CountText(), this);
  count_->setContentsMargins(0, 0, 6, 0);
  menuBar()->setCornerWidget(count_, Qt::TopRightCorner);
  textPaneHeight_ = QFontMetrics(font()).height() + 2 * BorderHeight;

  move(30, 50);
  resize(600, 300);
}

QString DskWindow::CountText() const {
  const GraphIndex& index = graphPane_->Index();
  return QString::fromStdString(GraphCountText(index.NodeCount(), index.LevelCount()));
}

void DskWindow::LayOutPanes(QSize client) {
  const int w = client.width();
  const int h = client.height();
  const int textHeight = textPaneHeight_ + TextPaneExtra;
  graphPane_->setGeometry(0, 0, w, std::max(0, h - textHeight));
  textPane_->setGeometry(0, h - textHeight + 1, w, textHeight);
}
