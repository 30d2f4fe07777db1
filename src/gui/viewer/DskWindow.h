#pragma once
// DskWindow: the reachability graph viewer, a top-level window owned by the main window, at
// (30, 50), 600 × 300, with the menu "&Print" (command 100, grayed). Its client area holds
// the graph pane (ReachWindow) over the text pane (NodeInfoPane): with client width W, height
// H and h = TextPaneHeight, the graph pane takes (0, 0, W, H - h - 105) and the text pane
// (0, H - h - 104, W, h + 105), so one pixel row between them stays uncovered and the text
// pane's lower border lies one pixel below the client area. A client area too low for the
// text pane leaves the graph pane no height at all. The menu bar's right corner counts the
// graph's nodes and levels ("945 nodes, 7 levels"). Beside "&Print" the popup "&Zoom"
// (ZoomMenu) zooms the graph pane; what the user browses in the menu is told to whoever
// listens (the main window's status line shows its hints). The graph pane has the focus first.

#include <QMainWindow>
#include <string>

#include "ViewerMenuHints.h"

class NodeInfoPane;
class QLabel;
class ReachWindow;
struct ZanState;

inline constexpr int CmPrint = 100;

class DskWindow : public QMainWindow {
 public:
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
  QMenu& ZoomPopup() { return *zoom_; }
  // Tells the listener what the user browses in the menu bar.
  void ListenToMenu(ViewerMenuHints::Listener listener) { hints_->Listen(std::move(listener)); }

  // Places both panes in a client area of the size.
  void LayOutPanes(QSize client);

 private:
  QWidget* client_;
  NodeInfoPane* textPane_;
  ReachWindow* graphPane_;
  QLabel* count_;
  QMenu* zoom_;
  ViewerMenuHints* hints_;
  int textPaneHeight_;
};
