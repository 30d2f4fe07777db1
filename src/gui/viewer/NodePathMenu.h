#pragma once
// NodePathMenu: the context menu of the viewer's graph pane on a node. "Copy path" puts the
// path from the root to the node on the clipboard as text (the firing sequence, the markings
// along it and where ω arose); "Play path in the editor" hands the path on to be played. The
// path is read from the GraphFile against the current net when the menu is asked for; a path
// that cannot be read is reported when an item is chosen. Outside every node the pane shows
// no menu. The node pane's text is left as it is. The node is the one under the pointer at
// the pane's scale.

#include <QMenu>
#include <QObject>
#include <QPoint>
#include <functional>
#include <optional>
#include <string>

#include "base/Result.h"
#include "game/TreePath.h"

namespace zandorim {

class ReachWindow;
struct ZanState;

// The node whose hit square (17 x 17 pixels around its centre (Number x 45, Level x 70))
// holds the picture point.
struct NodeAtPoint {
  int Level = 0;
  int64_t Number = 0;
};
std::optional<NodeAtPoint> NodeAt(long long pictureX, long long pictureY);

class NodePathMenu : public QObject {
  Q_OBJECT

 public:
  using PlayPath = std::function<void(const TreePath&)>;
  // Gives the pane's picture the menu; it goes with the pane.
  NodePathMenu(ReachWindow& pane, const ZanState& state, std::string graphFile, PlayPath play);

  // The menu as last shown (hidden when none is open).
  QMenu& Menu() { return menu_; }
  QAction* CopyItem() const { return copy_; }
  QAction* PlayItem() const { return play_; }

 private:
  void Show(QPoint client);
  // The path read for the menu, or why there is none.
  bool Ready();

  ReachWindow& pane_;
  const ZanState& state_;
  std::string graphFile_;
  PlayPath playPath_;
  QMenu menu_;
  QAction* copy_;
  QAction* play_;
  std::optional<Result<TreePath>> path_;
};

}  // namespace zandorim
