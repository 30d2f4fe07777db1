// The status line: its place and height, the frame's pixels, the choice of the hint row and
// the hints a user sees while browsing the menu with keys and mouse.

#include "ShellFixture.h"

#include <QImage>
#include <QMenuBar>

#include "QtPainter.h"
#include "StatLine.h"
#include "StatusHintTable.h"
#include "shell/StatusFrame.h"

namespace zandorim {

namespace {

QString ShownText(const StatLine& line) {
  return line.ShownRow() ? QString::fromUtf8(StatusHintTable[*line.ShownRow()].Text) : QStringLiteral("<none>");
}

TEST(DrawStatusFrame, DrawsTheRaisedEdgeRoundTheSunkenPanelPixelForPixel) {
  QImage image(12, 8, QImage::Format_RGB32);
  // A colour the frame doesn't use, so pixels left alone can be told from painted ones.
  image.fill(qRgb(1, 2, 3));
  {
    // The inner block ends the painter before the image is read.
    QtPainter painter(image);
    DrawStatusFrame(painter, PictureBox{0, 0, 12, 8});
  }
  // The outer edge is white at the top and left and gray at the bottom and right; the inner one,
  // two pixels further in, is the reverse. The corners differ: the outer top right pixel (11, 0)
  // is white, but the inner one (9, 2) stays unpainted.
  const char* expected[] = {
      "WWWWWWWWWWWW",
      "W..........G",
      "W.GGGGGGG..G",
      "W.G......W.G",
      "W.G......W.G",
      "W.GWWWWWWW.G",
      "W..........G",
      "GGGGGGGGGGGG",
  };
  for (int y = 0; y < 8; ++y) {
    std::string row;
    for (int x = 0; x < 12; ++x) {
      const QRgb p = image.pixel(x, y);
      // Any other colour becomes '?', which occurs in no expected row and so fails the comparison.
      row += p == qRgb(255, 255, 255) ? 'W' : p == qRgb(128, 128, 128) ? 'G' : p == qRgb(1, 2, 3) ? '.' : '?';
    }
    EXPECT_EQ(row, expected[y]) << "row " << y;
  }
}

struct RowCase {
  const char* Name;
  // An item's id, looked up only when Flags lack MF_POPUP; for a popup the menu pointer decides.
  uint16_t Item;
  uint16_t Flags;
  int Popup;  // -1 none, 0..4 menu popup, 5 system menu, 6 another popup
  int Row;
};

// Row 0 is the answer when nothing fits: a closed menu, a popup that isn't known, or an id such as
// 42. Id 0 is a real id with a row of its own, 35. Graying doesn't change the choice. With
// MF_POPUP set, item 1 must not be looked up as an id, so PopupWhoseHandleLooksLikeAnId gives 0.
const RowCase kRowCases[] = {
    {"MenuClosed", 0, 0xFFFF, -1, 0},
    {"SystemMenuPopup", 0, MF_POPUP, 5, 1},
    {"FilePopup", 0, MF_POPUP, 0, 2},
    {"NetGraphPopup", 0, MF_POPUP, 1, 3},
    {"ReachGraphPopup", 0, MF_POPUP, 2, 4},
    {"ToolsPopup", 0, MF_POPUP, 3, 5},
    {"HelpPopup", 0, MF_POPUP, 4, 6},
    {"AnotherPopup", 0, MF_POPUP, 6, 0},
    {"PopupWhoseHandleLooksLikeAnId", 1, MF_POPUP, 6, 0},
    {"Open", CmOpen, 0, -1, 7},
    {"GrayedSave", CmSave, MF_GRAYED, -1, 8},
    {"Exit", CmExit, 0, -1, 13},
    {"About", CmAbout, 0, -1, 14},
    {"Continue", CmContinue, 0, -1, 20},
    {"ReachAnalysis", CmReachAnalysis, MF_GRAYED, -1, 22},
    {"Procedures", CmProcedures, MF_GRAYED, -1, 27},
    {"SystemSize", ScSize, 0, -1, 28},
    {"SystemClose", ScClose, 0, -1, 32},
    {"SystemSwitchTo", ScTaskList, 0, -1, 34},
    {"IdOfNoRow", 42, 0, -1, 0},
    {"IdZero", 0, 0, -1, 35},
    {"ItemWithTheIdOfAPopupRow", 22, 0, -1, 2},
};

class HintRowTest : public testing::TestWithParam<RowCase> {};

TEST_P(HintRowTest, ChoosesTheRowOfTheSelection) {
  // Numbered as in RowCase::Popup. The seventh menu is never entered in the known popups, which
  // makes it the "another popup" that has to fall back to row 0.
  QMenu popups[7];
  HintPopups known;
  for (int i = 0; i < 5; ++i) known.MenuPopups[i] = &popups[i];
  known.SystemMenu = &popups[5];
  const RowCase& c = GetParam();
  const MenuSelection selection{c.Item, c.Flags, c.Popup < 0 ? nullptr : &popups[c.Popup]};
  EXPECT_EQ(ChooseHintRow(selection, known), c.Row);
}

INSTANTIATE_TEST_SUITE_P(StatusHintTable, HintRowTest, testing::ValuesIn(kRowCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(StatusHintTable, EveryTextFitsItsBufferAndStartsWithTwoBlanks) {
  for (const HintRow& row : StatusHintTable) {
    const std::string text = row.Text;
    // 79 characters and the closing zero take 80 bytes.
    EXPECT_LE(text.size(), 79u) << text;
    if (!text.empty()) {
      EXPECT_EQ(text.substr(0, 2), "  ") << text;
    }
  }
  EXPECT_STREQ(StatusHintTable[13].Text, StatusHintTable[32].Text);  // Exit and the system Close
}

class StatusLineTest : public ShellTest {
 protected:
  // With the fakes, a menu command started by mistake leaves a record in fakes.Requests instead of
  // opening a real window.
  explicit StatusLineTest(Windows kinds = Windows::Fake) : ShellTest(kinds) {}
  // The popup that has the keyboard now, or null when none is open. It is asked for again at each
  // key, since Right and Left replace one popup by another.
  QWindow* Popup() {
    QWidget* popup = QApplication::activePopupWidget();
    return popup ? popup->windowHandle() : nullptr;
  }
  void PopupKey(Qt::Key key) {
    // The assertion leaves only this helper; the calling test goes on with its next line.
    ASSERT_NE(Popup(), nullptr);
    QTest::keyClick(Popup(), key);
  }
  StatLine& line() { return main->StatusLine(); }
};

TEST_F(StatusLineTest, LiesAlongTheBottomAfterEveryResize) {
  EXPECT_EQ(main->StatusLineHeight(), 18);  // a 16-pixel font and two 1-pixel borders
  for (const QSize size : {QSize(640, 480), QSize(300, 200), QSize(900, 700)}) {
    main->resize(size);
    QApplication::processEvents();
    const QSize client = main->centralWidget()->size();
    // The line is 24 pixels high but starts 23 above the client's bottom, so its last row falls
    // just outside. With a client 400 high it covers rows 377 to 400, and the last visible row is
    // 399.
    EXPECT_EQ(line().geometry(), QRect(0, client.height() - 23, client.width(), 24)) << size.width();
  }
}

TEST_F(StatusLineTest, PaintsItsBorderAndFrameAndNoHintAtFirst) {
  const QImage image = line().grab().toImage();
  const int w = image.width(), h = image.height();
  // From the outside in: the black border at 0, the raised edge at 1 and the sunken edge at 3,
  // which are the frame's own pixels 0 and 2 moved in by the border. The middle still has the
  // class background, because no hint has been painted.
  EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(w - 1, h - 1), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(1, 1), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(w - 2, h - 2), qRgb(128, 128, 128));
  EXPECT_EQ(image.pixel(3, 3), qRgb(128, 128, 128));
  EXPECT_EQ(image.pixel(w - 4, h - 4), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(w / 2, h / 2), StatLine::ClassBackground);
  EXPECT_FALSE(line().ShownRow());
}

TEST_F(StatusLineTest, BrowsingTheMenuWithKeysShowsEveryHighlightedItemsHint) {
  // Opening by key highlights the first item at once, so its hint shows and not the popup's.
  Key(Qt::Key_F, Qt::AltModifier);
  EXPECT_EQ(ShownText(line()), "  Locate and open a file");
  PopupKey(Qt::Key_Down);
  EXPECT_EQ(ShownText(line()), "  Save the current network");  // grayed, yet hinted
  // Five steps from Save in row 8 reach Exit in row 13, stopping at grayed items on the way.
  for (int i = 0; i < 5; ++i) PopupKey(Qt::Key_Down);
  EXPECT_EQ(ShownText(line()), "  Exit ZANDORIM");
  PopupKey(Qt::Key_Right);
  EXPECT_EQ(ShownText(line()), "  Greating a graphic image of network");
  PopupKey(Qt::Key_Down);
  EXPECT_EQ(ShownText(line()), "  View a graphic image of current network");
  // The first Right passes the reachability graph's popup, the second lands on the first item of
  // Tools.
  PopupKey(Qt::Key_Right);
  PopupKey(Qt::Key_Right);
  EXPECT_EQ(ShownText(line()), "  Structure classification Analysis");
  PopupKey(Qt::Key_Escape);
  EXPECT_EQ(ShownText(line()), "  Structure and Reachability Analysis");  // back on the Tools title
  // No popup is open any more, so this key goes to the main window; it leaves the menu bar and
  // brings back row 0.
  Key(Qt::Key_Escape);
  EXPECT_TRUE(WaitFor([&] { return line().ShownRow() == 0; }));
  // Highlighting alone must not start a command.
  EXPECT_TRUE(fakes.Requests.empty());
}

TEST_F(StatusLineTest, ClosingTheMenuBlanksTheStripInsideTheFrame) {
  Key(Qt::Key_H, Qt::AltModifier);
  EXPECT_EQ(ShownText(line()), "  Display an index of Help topics");
  PopupKey(Qt::Key_Escape);
  Key(Qt::Key_Escape);
  ASSERT_TRUE(WaitFor([&] { return line().ShownRow() == 0; }));
  const QImage image = line().grab().toImage();
  // Starts at 4 because the border and the two edges take pixels 0 to 3 on each side. What was
  // written there must be gone, and the outer edge must have survived the blanking.
  for (int x = 4; x < image.width() - 4; ++x)
    for (int y = 4; y < image.height() - 4; ++y) ASSERT_EQ(image.pixel(x, y), StatLine::HintBackground) << x << "," << y;
  EXPECT_EQ(image.pixel(1, 1), qRgb(255, 255, 255));
}

TEST_F(StatusLineTest, AHintIsWrittenInTheSystemFontFromTheTopLeft) {
  // The 7 is an item's id, not a row of the table.
  main->MenuSelect({7, 0, nullptr});
  const QImage image = line().grab().toImage();
  // Text starts two pixels below the client's top: rows above it hold no black.
  int firstInk = -1;
  // Starts at 1 to skip the black border, which would count as ink. The break leaves only the
  // inner loop; the outer one ends because firstInk is no longer negative.
  for (int y = 1; y < image.height() - 1 && firstInk < 0; ++y)
    for (int x = 1; x < image.width() / 2; ++x)
      if (image.pixel(x, y) == qRgb(0, 0, 0)) { firstInk = y; break; }
  EXPECT_GE(firstInk, 3);
  // The font is 16 pixels high, so the first black row may lie a little below the top of the text,
  // depending on the letters.
  EXPECT_LE(firstInk, 3 + 13);
  // Near the right end the strip is plain background, so the text neither starts there nor reaches
  // it.
  EXPECT_EQ(image.pixel(image.width() - 6, 8), StatLine::HintBackground);
}

TEST_F(StatusLineTest, ClickingAMenuTitleShowsThePopupsHint) {
  QMenuBar* bar = main->menuBar();
  const QRect title = bar->actionGeometry(bar->actions()[2]);
  QTest::mouseClick(Handle(), Qt::LeftButton, {}, bar->mapTo(main.get(), title.center()));
  EXPECT_TRUE(WaitFor([&] { return QApplication::activePopupWidget() != nullptr; }));
  // A click opens the popup without highlighting an item, so the hint is the title's own, unlike
  // after Alt and a letter.
  EXPECT_EQ(ShownText(line()), "  Rebuild or view existing reachability graph");
  PopupKey(Qt::Key_Escape);
  Key(Qt::Key_Escape);
  EXPECT_TRUE(WaitFor([&] { return line().ShownRow() == 0; }));
}

TEST_F(StatusLineTest, TheMouseOverAGrayedItemShowsItsHintAndAClickDoesNothing) {
  Key(Qt::Key_F, Qt::AltModifier);
  QMenu* file = main->MenuPopup(0);
  ASSERT_TRUE(file->isVisible());
  const QPoint printAnalytic = file->actionGeometry(main->MenuItem(CmPrintAnalytic)).center();
  QTest::mouseMove(file->windowHandle(), printAnalytic);
  EXPECT_TRUE(WaitFor([&] { return ShownText(line()) == "  Print the analytic for current network"; }));
  // The click on the grayed item must leave the popup open: the moves and keys below still need
  // it.
  QTest::mouseClick(file->windowHandle(), Qt::LeftButton, {}, printAnalytic);
  const QPoint exit = file->actionGeometry(main->MenuItem(CmExit)).center();
  QTest::mouseMove(file->windowHandle(), exit);
  EXPECT_TRUE(WaitFor([&] { return ShownText(line()) == "  Exit ZANDORIM"; }));
  PopupKey(Qt::Key_Escape);
  Key(Qt::Key_Escape);
  EXPECT_TRUE(answers.calls().empty());
}

// The viewer's menu has no strip of its own: its hints show in the program's status line.
class ViewerMenuHintTest : public StatusLineTest {
 protected:
  // Needs the real viewer, so it runs with the program's windows. Both files are written before
  // the net is opened and the viewer asked for. A constructor can't use ASSERT, so the test itself
  // checks first that the viewer exists.
  ViewerMenuHintTest() : StatusLineTest(Windows::Program) {
    const std::string path = WriteNet("demo.net");
    dir.Write("demo.grp", std::string_view(""));
    OpenWithF3(path);
    main->Command(CmViewReachGraph);
  }
};

TEST_F(ViewerMenuHintTest, BrowsingTheViewersMenuShowsItsHintsInTheStatusLine) {
  QWidget* viewer = state.WindowTable[ViewerNumber];
  ASSERT_NE(viewer, nullptr);
  // The keys go to the viewer's window, not to the main one, so it must be active for its menu to
  // answer Alt+I.
  ASSERT_TRUE(Activate(viewer));
  QTest::keyClick(viewer->windowHandle(), Qt::Key_I, Qt::AltModifier);
  ASSERT_TRUE(WaitFor([&] { return Popup() != nullptr; }));
  EXPECT_EQ(ShownText(line()), "  Show the node of a level and number");
  PopupKey(Qt::Key_Down);
  EXPECT_EQ(ShownText(line()), "  Find the next node whose condition is HANGS");
  PopupKey(Qt::Key_Up);
  // The first Up returns to the top item, the second wraps round to the last one.
  PopupKey(Qt::Key_Up);
  EXPECT_EQ(ShownText(line()), "  Find the next node whose marking matches the last pattern");
  PopupKey(Qt::Key_Escape);
  // With the popup closed its title stays highlighted, so the popup's own hint comes back until
  // the next Escape.
  EXPECT_EQ(ShownText(line()), "  Find a node by its number, its condition or its marking");
  QTest::keyClick(viewer->windowHandle(), Qt::Key_Escape);
  EXPECT_TRUE(WaitFor([&] { return line().ShownRow() == 0; }));
  EXPECT_TRUE(answers.calls().empty());
}

}  // namespace

}  // namespace zandorim
