/*
 * Offers the path to a node from the pane's context menu. Show finds the node under the pointer,
 * reads its path into path_ and opens the menu; the two actions later use that stored result,
 * after Ready has checked it. A request that finds no node, or comes with no current net, opens
 * nothing.
 */
#include "NodePathMenu.h"

#include <QClipboard>
#include <QGuiApplication>

#include "MessageBox.h"
#include "ReachWindow.h"
#include "ZanState.h"

namespace zandorim {

namespace {

constexpr long long kColumn = 45, kRow = 70, kReach = 8;

}  // namespace

std::optional<NodeAtPoint> NodeAt(long long x, long long y) {
  // Rounds to the nearest grid point; the checks below then ask whether it is near enough. x = 98
  // gives (98 + 22) / 45 = 2, centre 90, which is 8 away and a hit; x = 99 is 9 away and misses.
  const long long number = (x + kColumn / 2) / kColumn;
  const long long level = (y + kRow / 2) / kRow;
  if (number < 1 || level < 1 || level > MaxLevels) return std::nullopt;
  if (std::llabs(x - number * kColumn) > kReach || std::llabs(y - level * kRow) > kReach) return std::nullopt;
  return NodeAtPoint{int(level), number};
}

NodePathMenu::NodePathMenu(ReachWindow& pane, const ZanState& state, std::string graphFile, PlayPath play)
    : QObject(&pane), pane_(pane), state_(state), graphFile_(std::move(graphFile)), playPath_(std::move(play)) {
  copy_ = menu_.addAction(QStringLiteral("Copy path"));
  copy_->setToolTip(QStringLiteral("Copies the firing sequence from the root to this node and its markings"));
  play_ = menu_.addAction(QStringLiteral("Play path in the editor"));
  play_->setToolTip(QStringLiteral("Fires the path step by step in the editor's Fire tool"));
  menu_.setToolTipsVisible(true);
  connect(copy_, &QAction::triggered, this, [this] {
    if (Ready()) QGuiApplication::clipboard()->setText(QString::fromStdString(PathText(path_->Value())));
  });
  connect(play_, &QAction::triggered, this, [this] {
    // An empty playPath_ makes the item do nothing.
    if (Ready() && playPath_) playPath_(path_->Value());
  });
  // A scroll area reports the menu's point in its viewport's coordinates.
  pane_.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&pane_, &QWidget::customContextMenuRequested, this, &NodePathMenu::Show);
}

void NodePathMenu::Show(QPoint client) {
  const std::optional<uint64_t> under = pane_.NodeUnder(client);
  if (!under) return;
  const QPoint centre = pane_.NodeCentre(*under);
  // The centre is in unscaled picture coordinates, so the level and number do not depend on the
  // scale the pane shows.
  const std::optional<NodeAtPoint> node = NodeAt(centre.x(), centre.y());
  if (!node) return;
  const NetStructure* net = state_.Graph.CurrentNet.get();
  if (!net) return;
  path_ = PathToNode(graphFile_, *net, node->Level, node->Number);
  if (path_->Code() == ResultCode::Limit) return;  // the file has no node there
  menu_.popup(pane_.viewport()->mapToGlobal(client));
}

bool NodePathMenu::Ready() {
  if (!path_) return false;
  if (path_->Ok()) return true;
  MessageBox(pane_.window(), QString::fromStdString(path_->Error().Message), QStringLiteral("Error"),
             MB_OK | MB_ICONEXCLAMATION);
  return false;
}

}  // namespace zandorim
