// New (F4) and View/Edit (F7) open the real net editor from the main window.

#include "ShellFixture.h"

#include "PNDskWindow.h"

namespace zandorim {

namespace {

class EditorCommandsTest : public ShellTest {
 protected:
  EditorCommandsTest() : ShellTest(Windows::Program) {}
  PNDskWindow* Editor() const { return qobject_cast<PNDskWindow*>(state.WindowTable[NetEditorNumber].data()); }
  void ClickCanvas(QPoint client) {
    PNDskWindow* editor = Editor();
    // A failed ASSERT leaves only this helper, not the test that called it; it keeps the click
    // from going to a window that is not on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    QTest::mouseClick(editor->windowHandle(), Qt::LeftButton, {},
                      editor->Canvas()->viewport()->mapTo(editor, client));
  }
};

TEST_F(EditorCommandsTest, NewOpensAnEmptyEditorAndViewEditShowsTheSameNetAgain) {
  Key(Qt::Key_F4);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Editor()->windowTitle(), "New <untitled>");
  EXPECT_EQ(Editor()->pos(), QPoint(5, 40));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Editor()));
  EXPECT_TRUE(StaysInFrontOf(Editor(), main.get()));
  EXPECT_EQ(state.ToolMode, ModePosition);
  ClickCanvas({100, 100});
  // The new editor starts with the position tool, so one click on the canvas is enough to place
  // p1.
  ASSERT_EQ(state.Graph.GraphElements->size(), 1u);
  EXPECT_TRUE(state.Graph.NetExists);
  EXPECT_EQ(state.Graph.CurrentNet->PlaceCount, 1);

  Editor()->close();
  // Waiting for the empty slot makes sure that F7 has to build a second editor and does not meet
  // the one being closed.
  ASSERT_TRUE(WaitFor([&] { return state.WindowTable[NetEditorNumber].isNull(); }));
  Activate(main.get());
  Key(Qt::Key_F7);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Editor()->windowTitle(), "*View/Edit  <untitled>");  // the drawn net is not saved
  EXPECT_EQ(state.Graph.GraphElements->size(), 1u);
  // The ring around (100, 100) reaches 10 pixels up, so a black pixel at (100, 90) shows that the
  // reopened editor drew the kept net.
  EXPECT_EQ(Editor()->Canvas()->NetPicture().pixel(100, 90), qRgb(0, 0, 0));

  Activate(main.get());
  Key(Qt::Key_F7);
  // F7 with an editor already open must still leave just one under main.
  EXPECT_EQ(main->findChildren<PNDskWindow*>().size(), 1);
}

TEST_F(EditorCommandsTest, OpenShowsTheLoadedNetDrawnAtOnce) {
  // The answer is handed to the chooser before F3 asks for a file.
  chooser->choose(QString::fromStdString(Example("producer-consumer.net").string()));
  Key(Qt::Key_F3);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Editor()->windowTitle(), QString::fromStdString("View/Edit  " + Example("producer-consumer.net").string()));
  const TPointArray& elements = *state.Graph.GraphElements;
  const QImage& picture = Editor()->Canvas()->NetPicture();
  for (const TPoint& e : elements) {
    if (e.Kind == KindPosition) {
      // Tests the top of the ring: a position centred at (100, 100) is read at (100, 90).
      EXPECT_EQ(picture.pixel(e.X1, e.Y1 - 10), qRgb(0, 0, 0)) << e.Number;
    }
  }
}

}  // namespace

}  // namespace zandorim
