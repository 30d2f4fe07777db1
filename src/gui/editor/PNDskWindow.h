#pragma once
// PNDskWindow: the net editor window, a top-level window owned by the main window. From top
// to bottom: the toolbar (52 pixels high), the canvas and the mode strip (18 pixels high).
// The toolbar's commands 500 to 506 choose the tool mode; 507 asks for the net to be printed
// (PrintRequested), whoever made the window answers it, and the mode stays.
// Ctrl+Z undoes the last edit, Ctrl+Y and Ctrl+Shift+Z redo it.

#include <cstdint>
#include <functional>
#include <memory>

#include <QWidget>

#include "EditorToolbar.h"
#include "FireTool.h"
#include "PNStatus.h"
#include "TZanGWindow.h"
#include "editor/GraphModel.h"

namespace zandorim {

// What the editor shares with the rest of the program.
struct EditorContext {
  GraphModel& Model;
  int16_t& ToolMode;
  bool StartWithNewNet = false;
};

class PNDskWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int DefaultX = 5;
  static constexpr int DefaultY = 40;
  static constexpr int DefaultWidth = 630;
  static constexpr int DefaultHeight = 370;

  // A window at (5, 40), 630 x 370, with the given title; the canvas starts an empty net
  // when context.StartWithNewNet is set and draws the model's net otherwise. onDestroyed
  // runs when the window goes, however it is closed.
  PNDskWindow(const EditorContext& context, const QString& title, QWidget* owner,
              std::function<void()> onDestroyed = {});
  ~PNDskWindow() override;

  // A toolbar command: 500 to 506 and 508 (the token game) choose that tool mode, 507 emits
  // PrintRequested, anything else does nothing.
  void Command(int command);
  // Shows NetPicture again, as after a reachability build.
  void RepaintCanvas();

  // The title without the mark of a changed net; the window shows it with a leading "*"
  // while the net differs from the one last saved or opened.
  void SetTitle(const QString& title);
  QString Title() const { return title_; }
  // Shows the title again after the net's changed state may have moved (a save).
  void UpdateTitle();

  TZanGWindow* Canvas() const { return canvas_.get(); }
  EditorToolbar* Toolbar() const { return toolbar_.get(); }
  PNStatus* Strip() const { return strip_.get(); }
  FireTool* Fire() const { return fireTool_.get(); }

 signals:
  // The Print button was pressed.
  void PrintRequested();

 signals:
  // A NET file was dropped on the window; whoever opens nets opens it.
  void NetFileDropped(const QString& path);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void DescribeToolbar();
  GraphModel& model_;
  int16_t& toolMode_;
  QString title_;
  std::unique_ptr<TZanGWindow> canvas_;
  std::unique_ptr<PNStatus> strip_;
  std::unique_ptr<EditorToolbar> toolbar_;
  std::unique_ptr<FireTool> fireTool_;
  std::function<void()> onDestroyed_;
};

}  // namespace zandorim
