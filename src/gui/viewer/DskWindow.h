#pragma once
// DskWindow: the reachability graph viewer, a top-level window owned by the main window, at
// (30, 50), 600 × 450 (tall enough for the graph pane to take two thirds), with the menu "&Print" (command 100, grayed). Its client area holds
// the graph pane (ReachWindow) over the text pane (NodeInfoPane): with client width W, height
// H and h = TextPaneHeight, the graph pane takes (0, 0, W, H - h - 105) and the text pane
// (0, H - h - 104, W, h + 105), so one pixel row between them stays uncovered and the text
// pane's lower border lies one pixel below the client area. A client area too low for the
// text pane leaves the graph pane no height at all. The text pane's height h + 105 is where the
// viewer starts; the divider over the row between the panes moves it (the text pane keeps at
// least h, the graph pane at least nothing), and a resize keeps the text pane's height and
// gives the graph pane the rest. The menu bar's right corner counts the graph's nodes and
// levels ("945 nodes, 7 levels"). Beside "&Print" the popup "&Zoom" (ZoomMenu) zooms the graph
// pane, which has the focus first. While the user browses the viewer's menu, the hint of each
// item (its command number's row of the status line's table) goes to whoever listens.

#include <QMainWindow>
#include <functional>
#include <string>

#include "CommandNumbers.h"

class QLabel;
class QMenu;

namespace zandorim {

class NodeFinder;
class NodeInfoPane;
class PaneDivider;
class ReachWindow;
struct MenuSelection;
struct ZanState;

class DskWindow : public QMainWindow {
 public:
  static constexpr int OpeningWidth = 600;
  static constexpr int OpeningHeight = 450;

  // Reads and draws the graph of the file while it is made.
  DskWindow(QWidget* owner, const ZanState& state, const QString& title, const std::string& graphFile);

  ReachWindow& GraphPane() { return *graphPane_; }
  NodeInfoPane& TextPane() { return *textPane_; }
  QWidget& Client() { return *client_; }
  // The height of a line of text in the viewer plus two borders.
  int TextPaneHeight() const { return textPaneHeight_; }
  // The count of the graph's nodes and levels, as the menu bar shows it.
  QString CountText() const;
  QLabel& CountStrip() { return *count_; }

  // Places both panes in a client area of the size.
  void LayOutPanes(QSize client);
  // The text pane's height as the divider left it (h + 105 at first).
  int TextPaneShare() const { return textShare_; }
  PaneDivider& Divider() { return *divider_; }
  NodeFinder& Finder() { return *finder_; }
  QMenu& ZoomPopup() { return *zoom_; }

  // Where the hints of the viewer's menu go while the user browses it; the menu's closing
  // comes as MenuClosedFlags.
  void SetMenuHints(std::function<void(const MenuSelection&)> hint) { hint_ = std::move(hint); }

 private:
  // Moves the boundary between the panes to the client row, as far as the panes allow.
  void DragDividerTo(int row);
  void WatchMenuHints();
  void CheckMenuClosed();

  QWidget* client_;
  NodeInfoPane* textPane_;
  ReachWindow* graphPane_;
  PaneDivider* divider_;
  QLabel* count_;
  NodeFinder* finder_;
  QMenu* zoom_;
  int textPaneHeight_;
  int textShare_;
  std::function<void(const MenuSelection&)> hint_;
  bool menuBrowsed_ = false;
};

}  // namespace zandorim
