// The analytic window as Analytic View opens it: place, size, title, the text of the net as
// a snapshot, and an editable control.

#include "ShellFixture.h"

#include <QTextBlock>

#include "TxtWindow.h"
#include "analytic/AnalyticText.h"

namespace zandorim {

namespace {

class TxtWindowTest : public ShellTest {
 protected:
  // F3 loads the net first because Ctrl+F7 writes out whichever net is loaded. The cast yields
  // null when the table slot is empty or holds another kind of window, so the tests assert on the
  // result before using it.
  TxtWindow* OpenAnalytic(const std::string& path) {
    OpenWithF3(path);
    Key(Qt::Key_F7, Qt::ControlModifier);
    return dynamic_cast<TxtWindow*>(state.WindowTable[AnalyticWindowNumber].data());
  }
  // The text as the control holds it: one line end for every "\r\n".
  static QString AsLines(const std::string& text) { return QString::fromStdString(text).replace("\r\n", "\n"); }
};

TEST_F(TxtWindowTest, ShowsTheElevenLinesOfTheDescriptionWithTheCaretOnTheTwelfth) {
  // The file gives 2 places, 1 transition, the markings 1 and -1, then the inputs and outputs of
  // t1. The marking -1 is shown as w, which gives the row ( 1 w ).
  TxtWindow* window = OpenAnalytic(WriteNet("demo.net", "NET 2 1 1 -1 p1 | p2 |"));
  ASSERT_NE(window, nullptr);
  const QStringList lines = window->toPlainText().split('\n');
  const QStringList expected = {
      "",
      "                M = (P,T,I,O,\u00B5)",
      "",
      "             P  = { p1 p2 }",
      "             \u00B5  = ( 1 w )",
      "             T  = { t1 }",
      "",
      " I(t1) = { p1 }",
      "",
      " O(t1) = { p2 }",
      "",
      "",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(window->textCursor().atEnd());
  // Blocks count from 0. The description ends in a line end, so its eleven lines are followed by
  // an empty twelfth block, number 11, and the caret stands there.
  EXPECT_EQ(window->textCursor().blockNumber(), 11);
  EXPECT_EQ(window->document()->blockCount(), 12);
}

TEST_F(TxtWindowTest, OpensAtItsPlaceWithItsSizeTitleAndIcon) {
  const std::string path = WriteNet("demo.net");
  TxtWindow* window = OpenAnalytic(path);
  ASSERT_NE(window, nullptr);
  // frameGeometry() includes the window frame and size() leaves it out: the place is that of the
  // outer corner, the size that of the area inside.
  EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(320, 40));
  EXPECT_EQ(window->size(), QSize(320, 410));
  EXPECT_EQ(window->windowTitle(), QString::fromStdString("Analytic : " + path));
  EXPECT_EQ(window->objectName(), "TxtWindow");
  EXPECT_EQ(window->WindowNumber(), 0);
  EXPECT_FALSE(window->windowIcon().isNull());
  // A widget with a parent is normally embedded in it. Here both must hold: main owns the window,
  // yet it is a top-level window of its own.
  EXPECT_TRUE(window->isWindow());
  EXPECT_EQ(window->parentWidget(), main.get());
  EXPECT_TRUE(StaysInFrontOf(window, main.get()));
  EXPECT_FALSE(window->isReadOnly());
}

TEST_F(TxtWindowTest, TheTextIsASnapshotUntilTheCommandIsGivenAgain) {
  TxtWindow* window = OpenAnalytic(WriteNet("demo.net"));
  ASSERT_NE(window, nullptr);
  const QString before = window->toPlainText();
  // An edit in the net, as the editor makes one.
  state.Graph.NextPositionNumber = 3;
  // The vertex goes straight into the model, past every window, so text that followed the net live
  // would fail the next check.
  ASSERT_TRUE(state.Graph.AddVertex(200, 200, KindPosition));
  EXPECT_EQ(window->toPlainText(), before);
  Key(Qt::Key_F7, Qt::ControlModifier);
  // The window is looked up again, since the command may have put another one in the table; the
  // old pointer is not used from here on.
  auto* fresh = dynamic_cast<TxtWindow*>(state.WindowTable[AnalyticWindowNumber].data());
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->toPlainText(), AsLines(WriteAnalyticText(*state.Graph.CurrentNet)));
  EXPECT_NE(fresh->toPlainText(), before);
}

TEST_F(TxtWindowTest, TheUserMayEditTheTextAndNothingIsKept) {
  TxtWindow* window = OpenAnalytic(WriteNet("demo.net"));
  ASSERT_NE(window, nullptr);
  const QString original = window->toPlainText();
  ASSERT_TRUE(Activate(window));
  // The keys go in at the caret, which opens at the end of the text, so the expected result is the
  // original with the word appended.
  for (char c : std::string("note")) QTest::keyClick(window->windowHandle(), c);
  EXPECT_EQ(window->toPlainText(), original + "note");
  window->close();
  // The slot has to be empty before the command is given again, otherwise the last check could
  // read the edited window instead of a new one.
  ASSERT_TRUE(WaitFor([&] { return state.WindowTable[AnalyticWindowNumber].isNull(); }));
  ASSERT_TRUE(Activate(main.get()));
  Key(Qt::Key_F7, Qt::ControlModifier);
  ASSERT_FALSE(state.WindowTable[AnalyticWindowNumber].isNull());
  EXPECT_EQ(dynamic_cast<TxtWindow*>(state.WindowTable[AnalyticWindowNumber].data())->toPlainText(), original);
}

class ExampleTextTest : public TxtWindowTest, public testing::WithParamInterface<const char*> {};

TEST_P(ExampleTextTest, HoldsExactlyTheDescriptionOfTheNet) {
  TxtWindow* window = OpenAnalytic(Example(GetParam()).string());
  ASSERT_NE(window, nullptr);
  ASSERT_NE(state.Graph.CurrentNet, nullptr);
  EXPECT_EQ(window->toPlainText(), AsLines(WriteAnalyticText(*state.Graph.CurrentNet)));
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleTextTest,
                         testing::Values("worked-example.net", "producer-consumer.net", "philosophers.net",
                                         "unbounded.net"),
                         [](const auto& info) {
                           // GoogleTest does not accept hyphens or dots in a parameter name, so
                           // "worked-example.net" becomes "workedexample".
                           std::string name = info.param;
                           std::erase(name, '-');
                           return name.substr(0, name.find('.'));
                         });

TEST_F(TxtWindowTest, ALargeNetIsShownInFull) {
  // 1000 places and 1000 transitions, each joined to its place.
  std::string net = "NET 1000 1000";
  // First come 1000 markings of 1, then for each i the input and the output of ti, both pi. The
  // last output line is therefore the one for t1000, checked below to show that the end was not
  // cut off.
  for (int i = 1; i <= 1000; ++i) net += " 1";
  for (int i = 1; i <= 1000; ++i) net += " p" + std::to_string(i) + " | p" + std::to_string(i) + " |";
  TxtWindow* window = OpenAnalytic(WriteNet("large.net", net));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->toPlainText(), AsLines(WriteAnalyticText(*state.Graph.CurrentNet)));
  EXPECT_TRUE(window->toPlainText().contains(" O(t1000) = { p1000 }\n"));
}

}  // namespace

}  // namespace zandorim
