// The token game in the editor, played with real clicks and keys: the ninth tool fires
// transitions on a marking of its own and leaves the net and its picture as they were.

#include <gtest/gtest.h>

#include <memory>

#include <QTest>

#include "EditorArt.h"
#include "GuiTest.h"
#include "PNDskWindow.h"
#include "ZanAcc.h"
#include "game/GameDrawing.h"

namespace zandorim {

namespace {

const QRgb kGreen = qRgb(0, 255, 0);

// A chain p1 -> t1 -> p2 -> t2 -> p3 along y = 100, one token in p1.
class FireToolTest : public testing::Test {
 protected:
  void SetUp() override {
    model.StartNewNet();
    for (int i = 0; i < 5; ++i) model.AddVertex(int16_t(100 + 100 * i), 100, i % 2 == 0 ? KindPosition : KindTransition);
    model.AddEdge(KindPlaceToTransition, 100, 100, 200, 100);
    model.AddEdge(KindTransitionToPlace, 200, 100, 300, 100);
    model.AddEdge(KindPlaceToTransition, 300, 100, 400, 100);
    model.AddEdge(KindTransitionToPlace, 400, 100, 500, 100);
    model.SetMarking(0, 1);
    window = std::make_unique<PNDskWindow>(EditorContext{model, toolMode, false}, "View/Edit  chain.net", nullptr);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(Activate(window.get()));
  }
  QWindow* Handle() const { return window->windowHandle(); }
  void Press(QWidget* button) {
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, button->mapTo(window.get(), button->rect().center()));
  }
  void ClickCanvas(int x, int y) {
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, window->Canvas()->viewport()->mapTo(window.get(), QPoint(x, y)));
  }
  // A key of a button: the button shows itself clicked before it acts.
  bool Key(Qt::Key key, Qt::KeyboardModifiers modifiers, const std::function<bool()>& acted, int milliseconds = 3000) {
    QTest::keyClick(Handle(), key, modifiers);
    return WaitFor(acted, milliseconds);
  }
  FireTool* Fire() const { return window->Fire(); }
  GameMarking Marking() const { return Fire()->Game() ? Fire()->Game()->Marking() : GameMarking(); }
  std::function<bool()> MarkingIs(const GameMarking& m) const {
    return [this, m] { return Marking() == m; };
  }
  // What the canvas shows, as picture pixels (the canvas is not scrolled).
  QImage Shown() const { return window->Canvas()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  QString Strip() const { return window->Strip()->Text(); }
  // The green pixels on the rim of the mark box of the transition centred at (x, 100).
  static int MarkPixels(const QImage& image, int x) {
    const PictureBox box = EnabledMarkBox(TPoint{int16_t(x), 100, -1, -1, KindTransition, 0, 0});
    int green = 0;
    for (int y = box.Top; y < box.Bottom; ++y)
      for (int px = box.Left; px < box.Right; ++px) green += image.pixel(px, y) == kGreen;
    return green;
  }
  // The inside of the position centred at (x, 100).
  static QImage Inside(const QImage& image, int x) { return image.copy(x - 8, 92, 17, 17); }

  GraphModel model;
  int16_t toolMode = 0;
  std::unique_ptr<PNDskWindow> window;
};

TEST_F(FireToolTest, NinthToolFollowsTheEightAndLeavesThemAsTheyWere) {
  EditorToolbar* toolbar = window->Toolbar();
  EXPECT_EQ(toolbar->ButtonCount(), 8);
  QToolButton* tool = Fire()->ToolButton();
  EXPECT_EQ(tool->mapTo(window.get(), QPoint(0, 0)).x(), toolbar->Button(7)->x() + 44);
  EXPECT_EQ(tool->toolTip(), "Firing transitions (Ctrl+9)");
  EXPECT_FALSE(Fire()->BackButton()->isVisible());
  // The game's keys are the editor's own: none is a key of the program's accelerators.
  for (const ZanAccelerator& accelerator : ZanAcc)
    for (QToolButton* button : {tool, Fire()->BackButton(), Fire()->ForwardButton(), Fire()->ResetButton(), Fire()->RunButton()})
      EXPECT_NE(button->shortcut(), QKeySequence(accelerator.Key)) << accelerator.Key;

  ASSERT_TRUE(Key(Qt::Key_9, Qt::ControlModifier, [&] { return toolMode == ModeFire; }));
  EXPECT_TRUE(tool->isChecked());
  EXPECT_EQ(toolbar->PressedButton(), -1);
  EXPECT_EQ(Strip(), " Firing transitions");
  EXPECT_EQ(window->Canvas()->ModeCursor(), EditorCursor::Fire);
  EXPECT_TRUE(Fire()->BackButton()->isVisible());
  EXPECT_FALSE(Fire()->BackButton()->isEnabled());

  Press(toolbar->Button(4));
  EXPECT_EQ(toolMode, ModeMarking);
  EXPECT_FALSE(tool->isChecked());
  EXPECT_EQ(toolbar->PressedButton(), 4);
  EXPECT_EQ(Strip(), " Change marking");
  EXPECT_FALSE(Fire()->BackButton()->isVisible());
  EXPECT_EQ(Fire()->Game(), nullptr);
  // The marking tool still counts up on a click, and the game's keys do nothing there.
  ClickCanvas(100, 100);
  EXPECT_EQ(model.CurrentNet->Places[0].Value, 2);
  EXPECT_FALSE(Key(Qt::Key_R, Qt::ControlModifier, [&] { return toolMode != ModeMarking; }, 300));

  Press(tool);
  EXPECT_EQ(toolMode, ModeFire);
  EXPECT_EQ(toolbar->PressedButton(), -1);
  Press(tool);  // the pressed tool stays pressed and keeps its game
  EXPECT_TRUE(tool->isChecked());
}

TEST_F(FireToolTest, ClickFiresAnEnabledTransitionOnTheGamesOwnMarking) {
  const QImage net = window->Canvas()->NetPicture().copy();
  Press(Fire()->ToolButton());
  QImage shown = Shown();
  EXPECT_GT(MarkPixels(shown, 200), 40);  // t1 is enabled
  EXPECT_EQ(MarkPixels(shown, 400), 0);
  EXPECT_EQ(MarkPixels(Shown(), 200), MarkPixels(Fire()->GamePicture(), 200));

  ClickCanvas(400, 100);  // t2 is not enabled: nothing happens
  EXPECT_EQ(Marking(), (GameMarking{0, 1, 0, 0}));
  EXPECT_FALSE(Fire()->Game()->CanGoBack());
  ClickCanvas(300, 100);  // a position: nothing either
  ClickCanvas(205, 108);  // within the transition's reach
  EXPECT_EQ(Marking(), (GameMarking{0, 0, 1, 0}));
  EXPECT_EQ(Strip(), " Firing transitions: t1");

  shown = Shown();
  EXPECT_EQ(MarkPixels(shown, 200), 0);
  EXPECT_GT(MarkPixels(shown, 400), 40);
  // p2 now shows what p1 showed in the net's picture, and p1 what p2 showed there.
  EXPECT_EQ(Inside(shown, 300), Inside(net, 100));
  EXPECT_EQ(Inside(shown, 100), Inside(net, 300));

  // The net and its picture keep the initial marking; leaving the tool shows it again.
  EXPECT_EQ(model.CurrentNet->Places[0].Value, 1);
  EXPECT_EQ(model.CurrentNet->Places[1].Value, 0);
  EXPECT_EQ((*model.GraphElements)[0].Value, 1);
  EXPECT_EQ(window->Canvas()->NetPicture(), net);
  Press(window->Toolbar()->Button(0));
  const QImage left = Shown();
  EXPECT_EQ(left, net.copy(0, 0, left.width(), left.height()));
  EXPECT_EQ(Strip(), " Position");
}

TEST_F(FireToolTest, BackForwardAndResetWalkTheHistoryByKeysAndButtons) {
  ASSERT_TRUE(Key(Qt::Key_9, Qt::ControlModifier, [&] { return toolMode == ModeFire; }));
  ClickCanvas(200, 100);
  ClickCanvas(400, 100);
  EXPECT_EQ(Marking(), (GameMarking{0, 0, 0, 1}));
  EXPECT_EQ(Strip(), " Firing transitions: t1 t2   Deadlock: no transition is enabled");
  EXPECT_FALSE(Fire()->RunButton()->isEnabled());

  EXPECT_TRUE(Key(Qt::Key_Left, Qt::AltModifier, MarkingIs({0, 0, 1, 0})));
  EXPECT_EQ(Strip(), " Firing transitions: t1");
  EXPECT_TRUE(Fire()->ForwardButton()->isEnabled());
  Press(Fire()->BackButton());
  EXPECT_EQ(Marking(), (GameMarking{0, 1, 0, 0}));
  EXPECT_FALSE(Fire()->BackButton()->isEnabled());
  EXPECT_GT(MarkPixels(Shown(), 200), 40);

  EXPECT_TRUE(Key(Qt::Key_Right, Qt::AltModifier, MarkingIs({0, 0, 1, 0})));
  Press(Fire()->ForwardButton());
  EXPECT_EQ(Marking(), (GameMarking{0, 0, 0, 1}));
  EXPECT_FALSE(Fire()->ForwardButton()->isEnabled());

  EXPECT_TRUE(Key(Qt::Key_Home, Qt::AltModifier, MarkingIs({0, 1, 0, 0})));
  EXPECT_FALSE(Fire()->ForwardButton()->isEnabled());
  EXPECT_FALSE(Fire()->ResetButton()->isEnabled());
  EXPECT_EQ(Strip(), " Firing transitions");

  ClickCanvas(200, 100);
  Press(Fire()->ResetButton());
  EXPECT_EQ(Marking(), (GameMarking{0, 1, 0, 0}));
}

TEST_F(FireToolTest, RandomRunStopsAtTheDeadlockAndTheStripSaysSo) {
  Press(Fire()->ToolButton());
  Fire()->RunSteps()->setValue(10);
  Press(Fire()->RunButton());
  EXPECT_EQ(Fire()->Game()->HistoryText(), "t1 t2");
  EXPECT_EQ(Strip(), " Firing transitions: t1 t2   Deadlock: no transition is enabled");
  const QImage shown = Shown();
  EXPECT_EQ(MarkPixels(shown, 200), 0);
  EXPECT_EQ(MarkPixels(shown, 400), 0);
  ASSERT_TRUE(Key(Qt::Key_Home, Qt::AltModifier, MarkingIs({0, 1, 0, 0})));
  // Another run by its key, to the same deadlock.
  EXPECT_TRUE(Key(Qt::Key_R, Qt::ControlModifier, MarkingIs({0, 0, 0, 1})));
  EXPECT_EQ(Fire()->Game()->HistoryText(), "t1 t2");
}

TEST_F(FireToolTest, ABuildHoldingToolModeAtZeroStopsTheClicks) {
  Press(Fire()->ToolButton());
  toolMode = 0;
  ClickCanvas(200, 100);
  EXPECT_EQ(Marking(), (GameMarking{0, 1, 0, 0}));
  EXPECT_EQ(Strip(), "");
  toolMode = ModeFire;
  ClickCanvas(200, 100);
  EXPECT_EQ(Marking(), (GameMarking{0, 0, 1, 0}));
}

}  // namespace

namespace {

TEST_F(FireToolTest, ANetReplacedDuringTheGameStartsAFreshGameOnIt) {
  Press(Fire()->ToolButton());
  ClickCanvas(200, 100);
  ClickCanvas(400, 100);
  model.CurrentNet = std::make_unique<NetStructure>(*model.CurrentNet);  // the old one is gone
  ClickCanvas(200, 100);
  EXPECT_EQ(Fire()->Game()->HistoryText(), "t1");
  EXPECT_EQ(Marking(), (GameMarking{0, 0, 1, 0}));
}

}  // namespace

}  // namespace zandorim
