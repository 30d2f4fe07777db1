// The main frame: its window, the menu "ZANDORIM" shows, the keys of "ZANACC" and where they
// act, and the Exit question.

#include "ShellFixture.h"

#include <QMenuBar>
#include <QTimer>

#include "SInfoDialog.h"

namespace zandorim {

namespace {

// Checks the frame as a user meets it: its start-up state, the full menu, the keys and the ways to
// leave the program. Keys are sent to the main window, to the editor, to the analytic window or to
// a modal dialog, to show where the shortcuts reach and where they stop. The tests of leaving run
// the real event loop: a zero timer starts the action inside it, and a later timer ends the loop
// with a distinctive code. The value returned by exec() then tells which of the two ended it.
class MainWindowTest : public ShellTest {};

TEST_F(MainWindowTest, StartsAsTheZandorimFrameAtTheTopLeft) {
  EXPECT_EQ(main->windowTitle(), "ZANDORIM");
  EXPECT_EQ(main->objectName(), "Zandorim:MAIN");
  // The position is taken with the window frame, while the size checked next is that of the area
  // inside it.
  EXPECT_EQ(main->frameGeometry().topLeft(), QPoint(0, 0));
  EXPECT_EQ(main->size(), QSize(640, 480));
  EXPECT_FALSE(main->windowIcon().isNull());
  EXPECT_EQ(state.CurrentFileName, "<untitled>");
  EXPECT_FALSE(state.Graph.NetExists);
  EXPECT_FALSE(state.GraphBuilt);
  EXPECT_FALSE(state.StartWithNewNet);
  for (const QPointer<QWidget>& slot : state.WindowTable) EXPECT_TRUE(slot.isNull());
  EXPECT_EQ(state.WaitCursor.shape(), Qt::WaitCursor);
}

// Popup is the position in the menu bar, counted from 0. Text is compared exactly, including the
// tab before the key and any stray spaces around it.
struct MenuRow {
  int Popup;
  int Command;
  const char* Text;
  bool EnabledAtStart;
};

// The menu as a user finds it right after start-up, item by item.
const MenuRow kMenuRows[] = {
    {0, CmOpen, "&Open... \tF3", true},
    {0, CmSave, "&Save \tF2", false},
    {0, CmSaveAs, "Save &As... \tShift+F2", false},
    {0, CmGetInfo, "&Get Info", true},
    {0, CmPrintAnalytic, "&Print Analytic", false},
    {0, CmPrintReachGraph, "Print &Reach. Graph", false},
    {0, CmExit, "&Exit \tAlt+F4", true},
    {1, CmNew, "&New  \tF4", true},
    {1, CmViewEdit, "&View/&Edit \tF7", false},
    {1, CmAnalyticView, "&Analytic View \tCtrl+F7", false},
    {2, CmRebuild, "&Rebuild \t ", false},
    {2, CmViewReachGraph, "&View \t", false},
    {2, CmContinue, "&Continue \t", false},
    {3, CmStructAnalysis, "&Struct. Analysis", false},
    {3, CmReachAnalysis, "&Reach. Analysis", false},
    {4, CmHelpIndex, "&Index \t F1", true},
    {4, CmKeyboard, "&Keyboard", true},
    {4, CmCommands, "&Commands", true},
    {4, CmProcedures, "&Procedures", true},
    {4, CmUsingHelp, "&Using Help", true},
    {4, CmAbout, "&About Zandorim", true},
};

TEST_F(MainWindowTest, MenuHoldsEveryItemOfTheTableInOrder) {
  const QStringList titles = {"&File", "&Net Graph", "&Reach. Graph", "&Tools", "&Help"};
  const QList<QAction*> bar = main->menuBar()->actions();
  ASSERT_EQ(bar.size(), titles.size());
  // Runs on across all popups without being reset, so an item that moved to another menu or
  // changed places with its neighbour fails at its row.
  size_t row = 0;
  for (int popup = 0; popup < bar.size(); ++popup) {
    EXPECT_EQ(bar[popup]->text(), titles[popup]);
    ASSERT_EQ(bar[popup]->menu(), main->MenuPopup(popup));
    for (const QAction* item : bar[popup]->menu()->actions()) {
      if (item->isSeparator()) continue;
      // Stops before reading past the table when the menu has more items than rows. The comparison
      // after the loops catches the opposite case, a menu that ends too early.
      ASSERT_LT(row, std::size(kMenuRows));
      const MenuRow& expected = kMenuRows[row++];
      SCOPED_TRACE(expected.Text);
      EXPECT_EQ(popup, expected.Popup);
      EXPECT_EQ(CommandOf(item), expected.Command);
      EXPECT_EQ(item->text(), QString::fromUtf8(expected.Text));
      EXPECT_EQ(item->isEnabled(), expected.EnabledAtStart);
    }
  }
  EXPECT_EQ(row, std::size(kMenuRows));
  // Separators stand before Get Info, before Print Analytic, before Exit and before About.
  const QList<QAction*> file = main->MenuPopup(0)->actions();
  // The positions count separators as well: Open, Save and Save As take 0 to 2, so the first
  // separator is 3, Get Info is 4 and the next separator is 5.
  EXPECT_TRUE(file[3]->isSeparator() && file[5]->isSeparator() && file[8]->isSeparator());
  EXPECT_TRUE(main->MenuPopup(4)->actions()[5]->isSeparator());
}

// One key and the command it must trigger. A command may appear in several rows, as CmSaveAs does.
struct AcceleratorRow {
  const char* Key;
  int Command;
};

class AcceleratorTest : public MainWindowTest, public testing::WithParamInterface<AcceleratorRow> {};

TEST_P(AcceleratorTest, KeyBelongsToItsCommandThroughoutTheProgram) {
  const QAction* item = main->MenuItem(GetParam().Command);
  ASSERT_NE(item, nullptr);
  // Looks for the key among all the item's shortcuts, because Save As answers to both Ctrl+F2 and
  // Shift+F2 although its menu text shows only the latter.
  EXPECT_TRUE(item->shortcuts().contains(QKeySequence(GetParam().Key)));
  // The application-wide context is what lets a key work while the editor or the analytic window
  // is active. With Qt's default window context it could be lost there.
  EXPECT_EQ(item->shortcutContext(), Qt::ApplicationShortcut);
}

INSTANTIATE_TEST_SUITE_P(Zanacc, AcceleratorTest,
                         testing::Values(AcceleratorRow{"F3", CmOpen}, AcceleratorRow{"F2", CmSave},
                                         AcceleratorRow{"Ctrl+F2", CmSaveAs}, AcceleratorRow{"Shift+F2", CmSaveAs},
                                         AcceleratorRow{"F4", CmNew}, AcceleratorRow{"F7", CmViewEdit},
                                         AcceleratorRow{"Ctrl+F7", CmAnalyticView}, AcceleratorRow{"Alt+F4", CmExit},
                                         AcceleratorRow{"F1", CmHelpIndex}),
                         [](const auto& info) {
                           // The index keeps the names unique: the two CmSaveAs rows have the same
                           // command and differ only as Key2 and Key3. The key text itself can't
                           // be used, since a plus sign isn't allowed in a test name.
                           return "Command" + std::to_string(info.param.Command) + "Key" + std::to_string(info.index);
                         });

TEST_F(MainWindowTest, GrayedItemsKeysDoNothing) {
  // Right after start-up, without a net, View/Edit, Analytic View, Save and Save As are gray.
  Key(Qt::Key_F7);
  Key(Qt::Key_F7, Qt::ControlModifier);
  Key(Qt::Key_F2);
  Key(Qt::Key_F2, Qt::ControlModifier);
  Key(Qt::Key_F2, Qt::ShiftModifier);
  // Each gray command would leave a trace if it ran: a message, a request for a file name to save
  // under, or a window. All three records must be empty.
  EXPECT_TRUE(answers.calls().empty());
  EXPECT_TRUE(chooser->saveRequests().empty());
  EXPECT_TRUE(fakes.Requests.empty());
  EXPECT_FALSE(state.StartWithNewNet);
}

TEST_F(MainWindowTest, F4OpensTheEditorOnANewNet) {
  Key(Qt::Key_F4);
  ASSERT_EQ(fakes.Requests.size(), 1u);
  EXPECT_EQ(fakes.Requests[0].Title, "New <untitled>");
  // The flag as recorded with the request, which shows that New sets it before the editor is made;
  // the editor can rely on it while starting up.
  EXPECT_TRUE(fakes.Requests[0].StartWithNewNet);
  ASSERT_FALSE(state.WindowTable[NetEditorNumber].isNull());
  EXPECT_TRUE(state.WindowTable[NetEditorNumber]->isVisible());
  for (int command : {CmViewEdit, CmAnalyticView, CmRebuild}) EXPECT_TRUE(main->IsMenuItemEnabled(command)) << command;
  for (int command : {CmViewReachGraph, CmContinue}) EXPECT_FALSE(main->IsMenuItemEnabled(command)) << command;
}

TEST_F(MainWindowTest, KeysActWhileAnotherWindowOfTheProgramIsActive) {
  Key(Qt::Key_F4);
  QWidget* editor = state.WindowTable[NetEditorNumber];
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(Activate(editor));
  // Ctrl+F7 in the editor is the main window's Analytic View: the new net has no vertex yet.
  answers.expect("Structure not created", "Error", MB_OK | MB_ICONEXCLAMATION);
  // Alt+F4 asks the main window's Exit question and closes nothing when answered No.
  answers.expect("Are you really want to quit?", "Stop", MB_YESNO | MB_ICONSTOP, IDNO);
  QTest::keyClick(editor->windowHandle(), Qt::Key_F7, Qt::ControlModifier);
  QTest::keyClick(editor->windowHandle(), Qt::Key_F4, Qt::AltModifier);
  EXPECT_TRUE(answers.allAsked());
  // Both messages belong to the main window although the editor was active when the keys were
  // pressed. The two expectations are queued in the order in which the keys are sent.
  EXPECT_EQ(answers.owners(), (std::vector<QWidget*>{main.get(), main.get()}));
  EXPECT_EQ(state.WindowTable[NetEditorNumber], editor);
  EXPECT_TRUE(editor->isVisible());
}

TEST_F(MainWindowTest, KeysDoNothingInsideAModalDialog) {
  bool shown = false;
  // Registered before the command, because Get Info doesn't return until its dialog has closed.
  WhenModal([&](QWidget* dialog) {
    shown = dynamic_cast<SInfoDialog*>(dialog) != nullptr;
    QTest::keyClick(dialog->windowHandle(), Qt::Key_F4);
    QTest::keyClick(dialog->windowHandle(), Qt::Key_F4, Qt::AltModifier);
    // Escape comes last and closes the dialog. Without it the command below would go on waiting.
    QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
  });
  main->Command(CmGetInfo);
  EXPECT_TRUE(shown);
  // F4 would have requested an editor and Alt+F4 would have asked the Exit question, so two empty
  // records prove that neither key got through the dialog.
  EXPECT_TRUE(fakes.Requests.empty());
  EXPECT_TRUE(answers.calls().empty());
}

TEST_F(MainWindowTest, ExitAnsweredYesEndsTheProgramWithZero) {
  answers.expect("Are you really want to quit?", "Stop", MB_YESNO | MB_ICONSTOP, IDYES);
  // Pressed from a timer so that it happens inside exec(); a request to quit made before the loop
  // runs would have no effect.
  QTimer::singleShot(0, [this] { Key(Qt::Key_F4, Qt::AltModifier); });
  // A fallback for the case that Exit doesn't end the loop: the test then fails with 99 after two
  // seconds instead of hanging.
  QTimer::singleShot(2000, [] { QCoreApplication::exit(99); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(answers.allAsked());
}

TEST_F(MainWindowTest, ExitAnsweredNoChangesNothing) {
  Key(Qt::Key_F4);
  QWidget* editor = state.WindowTable[NetEditorNumber];
  answers.expect("Are you really want to quit?", "Stop", MB_YESNO | MB_ICONSTOP, IDNO);
  QTimer::singleShot(0, [this] { main->Command(CmExit); });
  // Here the timer is the expected way out. Getting 7 back proves the loop was still running 300
  // ms after No was answered; an exit by the command would have returned 0.
  QTimer::singleShot(300, [] { QCoreApplication::exit(7); });
  EXPECT_EQ(QApplication::exec(), 7);
  EXPECT_TRUE(answers.allAsked());
  EXPECT_TRUE(main->isVisible());
  EXPECT_EQ(state.WindowTable[NetEditorNumber], editor);
  EXPECT_TRUE(state.StartWithNewNet);
}

TEST_F(MainWindowTest, ClosingTheMainWindowEndsTheProgramWithoutAsking) {
  Key(Qt::Key_F4);  // an editor window is open too
  // Calls close() directly, without the Exit command. The open editor shows that a remaining
  // window doesn't keep the program alive, and the empty list of calls shows that no question is
  // asked.
  QTimer::singleShot(0, [this] { main->close(); });
  QTimer::singleShot(2000, [] { QCoreApplication::exit(99); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(answers.calls().empty());
}

TEST_F(MainWindowTest, KeysActInTheAnalyticWindowToo) {
  // The answer for the file chooser must be set before F3, which asks for the file at once.
  chooser->choose(QString::fromStdString(WriteNet("demo.net")));
  Key(Qt::Key_F3);
  Key(Qt::Key_F7, Qt::ControlModifier);
  QWidget* analytic = state.WindowTable[AnalyticWindowNumber];
  ASSERT_NE(analytic, nullptr);
  ASSERT_TRUE(Activate(analytic));
  // The key is sent to the very window that New is about to close, so the command has to cope with
  // losing the window the key came from.
  QTest::keyClick(analytic->windowHandle(), Qt::Key_F4);  // New closes the analytic window
  EXPECT_TRUE(state.WindowTable[AnalyticWindowNumber].isNull());
  EXPECT_TRUE(state.StartWithNewNet);
}

TEST_F(MainWindowTest, ReachAnalysisFollowsTheNetAndOpensItsWindow) {
  // Gray without a net and enabled once a file is open, with no reachability graph built in
  // between: this item follows the net alone.
  EXPECT_FALSE(main->IsMenuItemEnabled(CmReachAnalysis));
  OpenWithF3(WriteNet("demo.net"));
  EXPECT_TRUE(main->IsMenuItemEnabled(CmReachAnalysis));
  main->MenuItem(CmReachAnalysis)->trigger();
  EXPECT_NE(state.WindowTable[ReachAnalysisNumber], nullptr);
  EXPECT_TRUE(answers.calls().empty());
}

}  // namespace

}  // namespace zandorim
