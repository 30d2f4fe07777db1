/*
 * Drives an editor window with synthetic clicks, drags and keys and checks three things: the
 * shared toolMode, the net held in model, and pixels of the canvas. A window must be opened before
 * Tool, Click or Drag is used, as these act on it. Tool(n) presses toolbar button n: buttons 0 to
 * 6 set toolMode to ModePosition + n, while button 7 asks for printing and leaves the mode alone.
 * The net belongs to the model and outlives the window. Longer tests build a second GraphModel by
 * direct calls and compare it with the one the mouse produced.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "EditorArt.h"
#include "EditorWindowTest.h"
#include "GuiTest.h"
#include "ZanAcc.h"
#include "PNDskWindow.h"
#include "analytic/AnalyticText.h"

namespace zandorim {

namespace {

// The match is exact, so a grey pixel does not count as black. The point must lie inside the
// image, because QImage::pixel gives no defined result outside it.
bool Black(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(0, 0, 0); }

TEST_F(PNDskWindowTest, NewEditorStartsAnEmptyNetInPositionMode) {
  // A vertex and an edge mode are left over on purpose: with a fresh model and mode, the checks
  // below would pass even if Open(true) reset nothing.
  model.StartNewNet();
  model.AddVertex(100, 100, KindPosition);
  toolMode = ModeEdgeFromTransition;
  Open(true);
  EXPECT_EQ(window->windowTitle(), "New <untitled>");
  EXPECT_EQ(window->pos(), QPoint(5, 40));
  EXPECT_EQ(window->size(), QSize(630, 370));
  EXPECT_TRUE(elements().empty());
  EXPECT_EQ(model.CurrentNet->PlaceCount, 0);
  EXPECT_EQ(toolMode, ModePosition);
  EXPECT_EQ(window->Strip()->Text(), " Position");
  EXPECT_EQ(CursorImage(), CanvasCursor(EditorCursor::CR1).pixmap().toImage());
  EXPECT_EQ(window->Toolbar()->PressedButton(), 0);
}

TEST_F(PNDskWindowTest, LaysOutToolbarCanvasAndStrip) {
  Open(true);
  // The three heights fill the window: 52 + 300 + 18 = 370. After the resize to 700 by 500 the
  // bars keep their heights and the canvas takes the rest, 500 - 52 - 18 = 430, which puts the
  // strip at 52 + 430 = 482.
  EXPECT_EQ(window->Toolbar()->geometry(), QRect(0, 0, 630, 52));
  EXPECT_EQ(window->Canvas()->geometry(), QRect(0, 52, 630, 300));
  EXPECT_EQ(window->Strip()->geometry(), QRect(0, 352, 630, 18));
  window->resize(700, 500);
  // Lets the event loop handle pending resize and layout events before the geometry is read.
  QTest::qWait(0);
  EXPECT_EQ(window->Canvas()->geometry(), QRect(0, 52, 700, 430));
  EXPECT_EQ(window->Strip()->geometry(), QRect(0, 482, 700, 18));
}

TEST_F(PNDskWindowTest, ToolbarIsBuiltFromItsWordTable) {
  Open(true);
  EditorToolbar* toolbar = window->Toolbar();
  ASSERT_EQ(toolbar->ButtonCount(), 8);
  // Bitmap 14 comes before 13, so a bitmap number cannot be worked out from the button's index,
  // while the commands do run straight on from ModePosition.
  const int bitmaps[] = {11, 12, 14, 13, 15, 16, 17, 18};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(toolbar->BitmapOf(i), bitmaps[i]);
    EXPECT_EQ(toolbar->CommandOf(i), ModePosition + i);
    EXPECT_EQ(toolbar->Button(i)->iconSize(), QSize(40, 40));
  }
}

TEST_F(PNDskWindowTest, ButtonsChooseTheModeItsTextAndCursor) {
  Open(true);
  Tool(4);
  EXPECT_EQ(toolMode, ModeMarking);
  EXPECT_EQ(window->Strip()->Text(), " Change marking");
  EXPECT_EQ(CursorImage(), CanvasCursor(EditorCursor::CR3).pixmap().toImage());
  EXPECT_EQ(window->Toolbar()->PressedButton(), 4);
  Tool(4);  // the pressed button stays pressed
  EXPECT_EQ(window->Toolbar()->PressedButton(), 4);

  // Button 4 is checked above, and button 7 sets no mode. Several modes share a cursor (both edge
  // modes have CR2), so the cursor alone would not tell a wrong mode; the number and the text do.
  const struct {
    int button;
    const char* text;
    EditorCursor cursor;
  } modes[] = {{2, " Edge from position to transition", EditorCursor::CR2},
               {3, " Edge from transition to position", EditorCursor::CR2},
               {5, " Move vertices", EditorCursor::CR5},
               {6, " Delete vertices", EditorCursor::CR4},
               {1, " Transition", EditorCursor::CR1}};
  for (const auto& mode : modes) {
    Tool(mode.button);
    EXPECT_EQ(toolMode, ModePosition + mode.button);
    EXPECT_EQ(window->Strip()->Text(), mode.text);
    EXPECT_EQ(window->Canvas()->ModeCursor(), mode.cursor);
    EXPECT_EQ(window->Toolbar()->PressedButton(), mode.button);
  }
}

// The pressed button must be told apart at a glance, on its face and not only its rim: its
// face is lighter around the picture.
TEST_F(PNDskWindowTest, PressedButtonLooksPressed) {
  // Counts light pixels in a square of 6 by 6, from (6, 6) to (11, 11), near the button's top left
  // corner. Of its 36 pixels more than 8 must be light on a pressed button and none on a raised
  // one, so a few stray light pixels on the raised face already fail the test.
  const auto lightFace = [](QToolButton* button) {
    const QImage face = button->grab().toImage();
    int light = 0;
    for (int y = 6; y < 12; ++y)
      for (int x = 6; x < 12; ++x) light += qGray(face.pixel(x, y)) > 224;
    return light;
  };
  Open(true);
  EditorToolbar* toolbar = window->Toolbar();
  EXPECT_GT(lightFace(toolbar->Button(0)), 8);
  EXPECT_EQ(lightFace(toolbar->Button(1)), 0);
  Tool(1);
  EXPECT_EQ(lightFace(toolbar->Button(0)), 0);
  EXPECT_GT(lightFace(toolbar->Button(1)), 8);
}

TEST_F(PNDskWindowTest, EachButtonIsNamedInItsTipAndTheModesHaveKeysOfTheirOwn) {
  Open(true);
  const struct {
    int button;
    const char* tip;
  } tips[] = {{0, "Position (Ctrl+1)"},
              {1, "Transition (Ctrl+2)"},
              {2, "Edge from position to transition (Ctrl+3)"},
              {3, "Edge from transition to position (Ctrl+4)"},
              {4, "Change marking (Ctrl+5)"},
              {5, "Move vertices (Ctrl+6)"},
              {6, "Delete vertices (Ctrl+7)"},
              {7, "Printing graph"}};
  for (const auto& tip : tips) EXPECT_EQ(window->Toolbar()->Button(tip.button)->toolTip(), tip.tip) << tip.button;
  // Qt treats a key claimed by two active shortcuts as ambiguous and triggers neither in the
  // normal way, so no button may take a key from the accelerator table.
  for (const ZanAccelerator& accelerator : ZanAcc)
    for (int i = 0; i < window->Toolbar()->ButtonCount(); ++i)
      EXPECT_NE(window->Toolbar()->Button(i)->shortcut(), QKeySequence(accelerator.Key)) << accelerator.Key;

  // Shortcuts work in the active window, so without activation the keys below would change
  // nothing.
  ASSERT_TRUE(Activate(window.get()));
  // Keys count from 1 and buttons from 0: Ctrl+3 is button 2, Ctrl+7 is button 6.
  QTest::keyClick(Handle(), Qt::Key_3, Qt::ControlModifier);
  EXPECT_TRUE(WaitFor([&] { return toolMode == ModeEdgeFromPosition; }));  // the button shows itself clicked first
  EXPECT_EQ(window->Strip()->Text(), " Edge from position to transition");
  EXPECT_EQ(window->Toolbar()->PressedButton(), 2);
  QTest::keyClick(Handle(), Qt::Key_7, Qt::ControlModifier);
  EXPECT_TRUE(WaitFor([&] { return toolMode == ModeDelete; }));
  EXPECT_EQ(window->Toolbar()->PressedButton(), 6);
}

TEST_F(PNDskWindowTest, PrintButtonAsksForPrintingAndKeepsTheMode) {
  Open(true);
  // A mode other than the starting one is chosen first, so that a print button which fell back to
  // position mode would be noticed.
  Tool(5);
  QSignalSpy print(window.get(), &PNDskWindow::PrintRequested);
  Tool(7);
  EXPECT_EQ(print.count(), 1);
  EXPECT_EQ(toolMode, ModeMove);
  EXPECT_EQ(window->Strip()->Text(), " Move vertices");
  EXPECT_EQ(window->Toolbar()->PressedButton(), 5);
  EXPECT_FALSE(window->Toolbar()->Button(7)->isChecked());
}

TEST_F(PNDskWindowTest, SwitchingToAnEdgeModeForgetsAHalfMadeEdge) {
  Open(true);
  Click(100, 100);
  Tool(1);
  Click(250, 100);
  Tool(2);
  Click(100, 100);  // the start
  // Going to marking mode and back must drop the start at 100. A remembered start would let the
  // click at 250 complete an edge, giving three elements instead of the two vertices.
  Tool(4);
  Tool(2);
  Click(250, 100);
  EXPECT_EQ(elements().size(), 2u);
}

TEST_F(PNDskWindowTest, StripIsBlankWhileABuildHoldsToolModeAtZero) {
  Open(true);
  // Written directly, with no button pressed, so the window has to take the value from the shared
  // variable: with no mode set, the click adds nothing and the strip shows no text.
  toolMode = 0;
  Click(100, 100);
  EXPECT_TRUE(elements().empty());
  EXPECT_EQ(window->Strip()->Text(), "");
}

TEST_F(PNDskWindowTest, ResizeScrollsBackToTheTopLeft) {
  Open(true);
  TZanGWindow* canvas = window->Canvas();
  canvas->horizontalScrollBar()->setValue(300);
  canvas->verticalScrollBar()->setValue(200);
  Click(100, 100);
  // Stored coordinates are those of the drawing, not of the window: the click at (100, 100) plus
  // the scroll offset (300, 200) gives (400, 300).
  EXPECT_EQ(elements().at(0).X1, 400);
  EXPECT_EQ(elements().at(0).Y1, 300);
  window->resize(640, 380);
  QTest::qWait(0);
  EXPECT_EQ(canvas->ScrollPosition(), QPoint(0, 0));
  // The scroll range is the drawing's side of 2500 less what the viewport shows, so it has to be
  // worked out again whenever the window's size changes.
  EXPECT_EQ(canvas->horizontalScrollBar()->maximum(), 2500 - canvas->viewport()->width());
  EXPECT_EQ(canvas->verticalScrollBar()->maximum(), 2500 - canvas->viewport()->height());
}

// One user's session with every tool; after each step the net structure must read as if
// the same net had been built through the graph model directly.
TEST_F(PNDskWindowTest, DrawJoinMarkTurnMoveAndDeleteANet) {
  GraphModel expected;
  expected.StartNewNet();
  // Compares the net's text and the drawn elements, since a step could change one and miss the
  // other. A failure is reported at the lines in here, not at the step that called it.
  const auto same = [&] {
    EXPECT_EQ(WriteAnalyticText(*model.CurrentNet), WriteAnalyticText(*expected.CurrentNet));
    EXPECT_EQ(elements(), *expected.GraphElements);
  };
  Open(true);

  Click(100, 100);
  expected.AddVertex(100, 100, KindPosition);
  EXPECT_TRUE(model.NetExists);
  // The top of the ring, 10 pixels above the centre; the checks after the move below use the same
  // offset.
  EXPECT_TRUE(Black(window->Canvas()->NetPicture(), 100, 90));
  Tool(1);
  Click(250, 100);
  expected.AddVertex(250, 100, KindTransition);
  Tool(0);
  Click(400, 100);
  expected.AddVertex(400, 100, KindPosition);
  same();

  // An edge takes two clicks, first on its start and then on its end, and the start must be of the
  // kind the mode names.
  Tool(2);
  Click(100, 100);
  Click(250, 100);
  expected.AddEdge(KindPlaceToTransition, 100, 100, 250, 100);
  Tool(3);
  Click(250, 100);
  Click(400, 100);
  expected.AddEdge(KindTransitionToPlace, 250, 100, 400, 100);
  same();
  // Halfway along the first edge: (100 + 250) / 2 = 175.
  EXPECT_TRUE(Black(window->Canvas()->NetPicture(), 175, 100));

  // Three left clicks raise the first marking from 0 to 3. The right click at 400 meets a marking
  // of 0 and must not take it lower, so the expected net changes the first position alone.
  Tool(4);
  for (int i = 0; i < 3; ++i) Click(100, 100);
  Click(400, 100, Qt::RightButton);
  expected.SetMarking(0, 3);
  same();
  EXPECT_NE(WriteAnalyticText(*model.CurrentNet).find("3"), std::string::npos);

  Tool(1);
  // On an existing transition the right button turns it; no element is added.
  Click(250, 100, Qt::RightButton);
  expected.TurnTransition(1);
  same();

  Tool(5);
  // The vertices were added in the order 100, 250, 400, so the dragged one has index 2. Its edge
  // must follow it, which the comparison of the elements checks.
  Drag({400, 100}, {400, 200});
  expected.MoveVertex(2, 400, 200);
  same();
  EXPECT_TRUE(Black(window->Canvas()->NetPicture(), 400, 190));
  EXPECT_FALSE(Black(window->Canvas()->NetPicture(), 400, 90));

  Tool(6);
  Click(100, 100);
  // The first condition finds the vertex and edges that start there, the second finds edges that
  // end there. Of five elements, three vertices and two edges, the vertex and its one edge go, so
  // three remain and one of the two positions.
  expected.DeleteElements([](const TPoint& e) {
    return (e.X1 == 100 && e.Y1 == 100) || (e.IsEdge() && e.X2 == 100 && e.Y2 == 100);
  });
  same();
  EXPECT_EQ(elements().size(), 3u);
  EXPECT_EQ(model.CurrentNet->PlaceCount, 1);
}

// The canvas knows no double click: a second click in quick succession is a click of its own,
// so marking a place or turning a transition quickly counts every click.
TEST_F(PNDskWindowTest, QuickSecondClickCountsAsAClick) {
  GraphModel expected;
  expected.StartNewNet();
  expected.AddVertex(100, 100, KindPosition);
  expected.AddVertex(250, 100, KindTransition);
  // Each mouseDClick below sends two full presses, so the marking must reach 2 and the transition
  // must turn twice. A canvas that dropped the second press would give 1 and a single turn.
  expected.SetMarking(0, 2);
  expected.TurnTransition(1);
  expected.TurnTransition(1);
  Open(true);
  Click(100, 100);
  Tool(1);
  Click(250, 100);
  Tool(4);
  QTest::mouseDClick(Handle(), Qt::LeftButton, {}, InWindow({100, 100}));
  Tool(1);
  QTest::mouseDClick(Handle(), Qt::RightButton, {}, InWindow({250, 100}));
  EXPECT_EQ(elements(), *expected.GraphElements);
  EXPECT_EQ(WriteAnalyticText(*model.CurrentNet), WriteAnalyticText(*expected.CurrentNet));
}

TEST_F(PNDskWindowTest, NewVertexIsMergedWithAndSoItsLabelKeepsTheLinesBeneath) {
  OpenPositionJoinedToTransition();
  Tool(0);
  Click(250, 82);  // 18 pixels above the edge: no detour, the label box lies across the line
  const QImage& picture = window->Canvas()->NetPicture();
  EXPECT_TRUE(Black(picture, 250, 72));   // the new circle
  // Black wins when pictures are combined with And, and white leaves what was there. A plain copy
  // of the new vertex would wipe out this part of the line.
  EXPECT_TRUE(Black(picture, 262, 100));  // the line, under the label's white box
  EXPECT_TRUE(Black(picture, 180, 100));
  EXPECT_EQ(elements().back(), (TPoint{250, 82, -1, -1, KindPosition, 2, 0}));
}

// A position placed by a click shows what a redraw of the net shows: its ring, its label and
// its marking "0" in the marking's own font.
TEST_F(PNDskWindowTest, NewPositionLooksAsARedrawShowsIt) {
  Open(true);
  Click(100, 100);
  // The copy is independent of the canvas, so it keeps what the click drew while RedrawAll paints
  // the net afresh.
  const QImage placed = window->Canvas()->NetPicture().copy(0, 0, 200, 200);
  window->Canvas()->RedrawAll();
  EXPECT_EQ(placed, window->Canvas()->NetPicture().copy(0, 0, 200, 200));
}

TEST_F(PNDskWindowTest, DragOutlineInvertsTheCanvasUntilTheDrop) {
  OpenPositionJoinedToTransition();
  Tool(5);
  // Press, moves and release are sent one by one so that the canvas can be grabbed with the button
  // still down. The second move is needed to see that the outline of the first has been removed.
  QTest::mousePress(Handle(), Qt::LeftButton, {}, InWindow({100, 100}));
  QTest::mouseMove(Handle(), InWindow({200, 150}));
  QTest::mouseMove(Handle(), InWindow({300, 200}));
  QWidget* viewport = window->Canvas()->viewport();
  const QImage during = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(during.pixel(300, 190), qRgb(0, 0, 0));  // the outline's circle at the mouse
  EXPECT_EQ(during.pixel(200, 140), qRgb(255, 255, 255));  // the earlier outline is gone
  // The edge's far end is at (400, 100) and the mouse at (300, 200), so the line between them
  // passes through (350, 150).
  EXPECT_EQ(during.pixel(350, 150), qRgb(0, 0, 0));  // the line from the edge's far end
  EXPECT_EQ(during.pixel(250, 100), qRgb(0, 0, 0));  // the picture beneath is unchanged
  QTest::mouseRelease(Handle(), Qt::LeftButton, {}, InWindow({120, 110}));  // too close: refused
  const QImage after = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(after.pixel(300, 190), qRgb(255, 255, 255));
  EXPECT_EQ(after.pixel(250, 100), qRgb(0, 0, 0));
  EXPECT_EQ(elements()[0].X1, 100);
}

TEST_F(PNDskWindowTest, ClosingAndReopeningShowsTheSameNet) {
  Open(true);
  Click(100, 100);
  Tool(1);
  Click(250, 100);
  // A copy taken before the window goes, to compare with what the model still holds afterwards.
  const TPointArray drawn = elements();
  window.reset();
  EXPECT_EQ(destroyed, 1);
  // Passing false shows the net already in the model; true would start an empty one.
  Open(false, "View/Edit  <untitled>");
  EXPECT_EQ(window->windowTitle(), "*View/Edit  <untitled>");  // the net is not saved
  EXPECT_EQ(elements(), drawn);
  EXPECT_TRUE(Black(window->Canvas()->NetPicture(), 100, 90));
  EXPECT_TRUE(Black(window->Canvas()->NetPicture(), 250, 100));
}

}  // namespace

}  // namespace zandorim
