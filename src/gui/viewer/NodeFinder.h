#pragma once
// NodeFinder: the viewer's menu "F&ind". It goes to a node by its level and number, and finds
// the next node whose condition is HANGS or UNBOUND, or whose marking matches a pattern. The
// node found is marked, scrolled into view unless the pane shows it whole, and described in
// the text pane as the pointer over it would describe it.
//
// "Next" searches after the node marked last (from the first node while none is marked), in
// walk order, to the last node. When it finds nothing it says so, and the search after that
// starts at the first node again. Every message is a message box "Find" (MB_OK |
// MB_ICONEXCLAMATION) owned by the viewer. A search that reads markings shows the wait cursor
// and counts the nodes read in the count strip.

#include <QObject>
#include <QString>
#include <optional>

#include "CommandNumbers.h"
#include "viewer/NodeSearch.h"

class QAction;
class QMenu;

namespace zandorim {

class DskWindow;
struct ZanState;

class NodeFinder : public QObject {
 public:
  // Adds the menu to the viewer's menu bar.
  NodeFinder(DskWindow& viewer, const ZanState& state);

  QMenu& Menu() { return *menu_; }
  QAction* Item(int command) const;

  // Asks for a level and a number and goes there.
  void AskGoToNode();
  void GoTo(long long level, long long number);
  void NextWithCondition(NodeCondition condition);
  // Asks for a pattern (the last one offered) and finds the next node with it.
  void AskMarking();
  // The next node with the last pattern; asks for one when none was given.
  void NextMarking();
  void NextWithMarking(const MarkingPattern& pattern);

 private:
  std::optional<uint64_t> SearchStart() const;
  void Found(uint64_t node);
  // Says that nothing was found: what comes after "No " and before where it was looked for.
  void NotFound(const QString& what, const QString& rest = {});
  QString Where(uint64_t node) const;
  void Say(const QString& text);
  const NetList& Places() const;

  DskWindow& viewer_;
  const ZanState& state_;
  QMenu* menu_;
  bool fromFirst_ = false;  // the last search reached the end
  std::optional<MarkingPattern> pattern_;
  QString patternText_;
};

}  // namespace zandorim
