/*
 * Runs the searches behind the viewer's Find menu. An action either asks what to find or searches
 * on with what it already has, and looks it up in the graph index of the viewer's pane. A hit goes
 * to Found, which makes the node the pane's mark, and the following search starts from that mark.
 * A search for a condition or a marking that misses goes to NotFound, which sets fromFirst_, so
 * that the next one starts from the first node though the mark stays where it is.
 */
#include "NodeFinder.h"

#include <QAction>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>

#include "DskWindow.h"
#include "FindDialogs.h"
#include "MessageBox.h"
#include "ReachWindow.h"
#include "WaitCursor.h"
#include "ZanState.h"

namespace zandorim {

namespace {

// An item shows its key after its name, as the program's menu does: "&Go to Node... \tCtrl+G".
struct FindItem {
  int Command;
  const char* Name;
  const char* Key;  // in the portable notation of key sequences
};

constexpr FindItem FindItems[] = {
    {CmGoToNode, "&Go to Node...", "Ctrl+G"},
    {CmNextHangs, "Next &HANGS", "F8"},
    {CmNextUnbound, "Next &UNBOUND", "F9"},
    {CmFindMarking, "&Marking...", "Ctrl+F"},
    {CmNextMarking, "Next M&arking", "F6"},
};

QString Grouped(uint64_t n) { return QLocale(QLocale::English).toString(static_cast<qulonglong>(n)); }

}  // namespace

NodeFinder::NodeFinder(DskWindow& viewer, const ZanState& state)
    : QObject(&viewer), viewer_(viewer), state_(state) {
  menu_ = viewer.menuBar()->addMenu(QStringLiteral("F&ind"));
  menu_->menuAction()->setData(CmFindMenu);
  for (const FindItem& item : FindItems) {
    const QString key = QString::fromUtf8(item.Key);
    QAction* action = menu_->addAction(QString::fromUtf8(item.Name) + QStringLiteral(" \t") + key);
    action->setData(item.Command);
    action->setShortcut(QKeySequence(key, QKeySequence::PortableText));
    action->setShortcutContext(Qt::WindowShortcut);
  }
  // Item looks the actions up by the number set as their data, so the loop above must have run
  // first.
  connect(Item(CmGoToNode), &QAction::triggered, this, &NodeFinder::AskGoToNode);
  connect(Item(CmNextHangs), &QAction::triggered, this, [this] { NextWithCondition(NodeCondition::Hangs); });
  connect(Item(CmNextUnbound), &QAction::triggered, this, [this] { NextWithCondition(NodeCondition::Unbound); });
  connect(Item(CmFindMarking), &QAction::triggered, this, &NodeFinder::AskMarking);
  connect(Item(CmNextMarking), &QAction::triggered, this, &NodeFinder::NextMarking);
}

QAction* NodeFinder::Item(int command) const {
  for (QAction* action : menu_->actions())
    if (action->data().toInt() == command) return action;
  return nullptr;
}

const NetList& NodeFinder::Places() const {
  // Static, because a reference is returned and must stay valid after the call when there is no
  // net.
  static const NetList none;
  const NetStructure* net = state_.Graph.CurrentNet.get();
  return net ? net->Places : none;
}

void NodeFinder::AskGoToNode() {
  const GraphIndex& index = viewer_.GraphPane().Index();
  const std::optional<uint64_t> marked = viewer_.GraphPane().MarkedNode();
  GoToNodeDialog dialog(&viewer_, marked ? index.Node(*marked).Level : 1, marked ? index.Node(*marked).Number : 1);
  if (dialog.exec() == QDialog::Accepted) GoTo(dialog.Level(), dialog.Number());
}

void NodeFinder::GoTo(long long level, long long number) {
  // A miss here leaves the mark and fromFirst_ alone, so it does not change where the next search
  // starts.
  if (const std::optional<uint64_t> node = viewer_.GraphPane().Index().NodeAt(level, number))
    Found(*node);
  else
    Say(QStringLiteral("There is no node %1 on level %2.").arg(number).arg(level));
}

void NodeFinder::NextWithCondition(NodeCondition condition) {
  const QString name = QString::fromUtf8(ConditionText(static_cast<int16_t>(condition)).data());
  if (const auto node = viewer_.GraphPane().Index().NextWithCondition(SearchStart(), static_cast<int16_t>(condition)))
    Found(*node);
  else
    NotFound(name + QStringLiteral(" node"));
}

void NodeFinder::AskMarking() {
  MarkingPatternDialog dialog(&viewer_, patternText_, Places());
  if (dialog.exec() != QDialog::Accepted) return;
  pattern_ = dialog.Pattern();
  // The text is written back from the pattern read, so the dialog offers that form next time and
  // not the user's own spelling. Cancel leaves both the pattern and the text as they were.
  patternText_ = QString::fromStdString(MarkingPatternText(*pattern_, Places()));
  NextWithMarking(*pattern_);
}

void NodeFinder::NextMarking() {
  if (!pattern_) return AskMarking();
  NextWithMarking(*pattern_);
}

void NodeFinder::NextWithMarking(const MarkingPattern& pattern) {
  const GraphIndex& index = viewer_.GraphPane().Index();
  QLabel& strip = viewer_.CountStrip();
  std::optional<uint64_t> node;
  {
    // The block ends before Found or NotFound runs, so the wait object is gone by the time a
    // message box opens.
    WaitCursor wait(state_.WaitCursor);
    const std::optional<uint64_t> start = SearchStart();
    // The nodes passed over count as searched: from marked node 41 first is 42, and 100 nodes read
    // show as 142.
    const uint64_t first = start ? *start + 1 : 0;
    node = NextNodeWithMarking(index, start, pattern, [&](uint64_t read) {
      strip.setText(QStringLiteral("Searching: %1 of %2 nodes").arg(Grouped(first + read), Grouped(index.NodeCount())));
      // setText leaves the painting to the event loop; repaint shows the count while the search
      // still holds the thread.
      strip.repaint();
    });
    strip.setText(viewer_.CountText());
  }
  const QString text = QString::fromStdString(MarkingPatternText(pattern, Places()));
  if (node)
    Found(*node);
  else
    NotFound(QStringLiteral("node"), QStringLiteral(" has the marking ") + text);
}

std::optional<uint64_t> NodeFinder::SearchStart() const {
  return fromFirst_ ? std::nullopt : viewer_.GraphPane().MarkedNode();
}

void NodeFinder::Found(uint64_t node) {
  fromFirst_ = false;
  ReachWindow& pane = viewer_.GraphPane();
  pane.MarkNode(node);
  pane.ShowNode(node);
  pane.DescribeNode(node);
}

// "No HANGS node after level 3, number 4." or "No HANGS node in the graph."
void NodeFinder::NotFound(const QString& what, const QString& rest) {
  // Read before fromFirst_ is set, since afterwards SearchStart gives nothing and the message
  // would lose the node searched from. A second miss in a row does start from nothing, and so says
  // "in the graph".
  const std::optional<uint64_t> start = SearchStart();
  fromFirst_ = true;
  if (start)
    Say(QStringLiteral("No %1 after %2%3. The next search starts at the first node.").arg(what, Where(*start), rest));
  else
    Say(QStringLiteral("No %1 in the graph%2.").arg(what, rest));
}

QString NodeFinder::Where(uint64_t node) const {
  const GraphNodeFields fields = viewer_.GraphPane().Index().Node(node);
  return QStringLiteral("level %1, number %2").arg(fields.Level).arg(fields.Number);
}

void NodeFinder::Say(const QString& text) {
  MessageBox(&viewer_, text, QStringLiteral("Find"), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace zandorim
