#pragma once
// FireTool: the token game in the editor, tool mode 508. Its bar stands in the toolbar's row
// after the eight buttons of the toolbar's table: the tool's own button (bitmap 19) and,
// while the tool is in use, the game's buttons Back, Forward, Reset and Random run with the
// number of steps a run takes.
//
// In the tool a left click on an enabled transition fires it; the canvas shows the game's
// marking, with the enabled transitions marked, over a copy of NetPicture, so that the net's
// initial marking and its picture never change; leaving the tool shows NetPicture again. The
// mode strip follows the name of the tool with the transitions fired so far and says when
// nothing is enabled.

#include <cstdint>
#include <memory>

#include <QImage>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include "draw/Painter.h"
#include "editor/GraphModel.h"
#include "game/TokenGame.h"
#include "game/TreePath.h"

namespace zandorim {

class PNStatus;
class TZanGWindow;

class FireTool : public QWidget {
  Q_OBJECT

 public:
  // toolMode is the shared ToolMode: clicks fire only while it is 508.
  FireTool(GraphModel& model, const int16_t& toolMode, TZanGWindow& canvas, PNStatus& strip, QWidget* parent);
  ~FireTool() override;

  // The tool begins: a game at the net's initial marking; the tool's button is pressed.
  void Begin();
  // The tool ends: the canvas shows NetPicture again and the game's buttons go.
  void End();
  bool InUse() const { return game_ != nullptr; }
  // The game, while the tool is in use; null otherwise.
  const TokenGame* Game() const { return game_.get(); }

  // What the buttons do.
  bool Fire(int transition);
  void Back();
  void Forward();
  void Reset();
  void RandomRun();
  // Fills the history with the path's steps and plays them from the initial marking, a step
  // every PlayInterval milliseconds, until the path's end or until another button or a click
  // takes over; false when the path does not fit the net (nothing is played then).
  bool PlayPath(const TreePath& path);
  static constexpr int PlayInterval = 400;
  bool PlaysPath() const { return playing_.isActive(); }

  QToolButton* ToolButton() const { return toolButton_; }
  QToolButton* BackButton() const { return back_; }
  QToolButton* ForwardButton() const { return forward_; }
  QToolButton* ResetButton() const { return reset_; }
  QToolButton* RunButton() const { return run_; }
  QSpinBox* RunSteps() const { return steps_; }
  // What the canvas shows while the tool is in use.
  const QImage& GamePicture() const { return picture_; }

 signals:
  // The tool's button was pressed: the editor changes to mode 508.
  void Chosen();

 private:
  void Click(PicturePoint c);
  void PlayNextStep();
  void StartGame();
  // Whether the tool is in use; a game on a net that is no longer the model's starts anew.
  bool Playable();
  // Draws the game's picture, sets the buttons and the strip.
  void Show();
  QString StripDetail() const;

  GraphModel& model_;
  const int16_t& toolMode_;
  TZanGWindow& canvas_;
  PNStatus& strip_;
  const NetStructure* playedNet_ = nullptr;  // the model's net the game plays
  std::unique_ptr<NetStructure> emptyNet_;  // played when the model has no net
  std::unique_ptr<TokenGame> game_;
  QImage picture_;
  uint32_t runs_ = 0;  // random runs so far: run n takes seed n
  QTimer playing_;
  QToolButton* toolButton_;
  QWidget* gameButtons_;
  QToolButton* back_;
  QToolButton* forward_;
  QToolButton* reset_;
  QToolButton* run_;
  QSpinBox* steps_;
};

}  // namespace zandorim
