// Rebuild and Continue as a user runs them: the dialog filled in with the mouse and keys,
// questions answered by script, the right button pressed on the progress window.

#include "ShellFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <QAbstractEventDispatcher>
#include <xcb/xcb.h>

#include <QThread>

#include <atomic>
#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "AddressSpace.h"
#include "DskWindow.h"
#include "HelpWindow.h"
#include "PNDskWindow.h"
#include "PointerButtons.h"
#include "PNDskWindow.h"
#include "ProgressWindow.h"
#include "ReachWindow.h"
#include "ReachCommands.h"
#include "RebuildDialog.h"
#include "TZanGWindow.h"
#include "TestLimits.h"
#include "files/SafeFile.h"
#include "reach/GraphFile.h"
#include "reach/OldWorkFiles.h"
#include "reach/ReachBuild.h"

namespace zandorim {

namespace {

constexpr int BreakStyle = MB_YESNO | MB_ICONEXCLAMATION;
const QString BreakCaption = QStringLiteral("Reach. Graph");

QString BreakText(int level) { return QStringLiteral("Break on level %1.\r\n       Continue?").arg(level); }

// Levels of the GraphFile records, in file order.
std::vector<int> RecordLevels(const std::string& path) {
  std::vector<int> levels;
  GraphFileReader file(path);
  while (const GraphRecord record = file.NextRecord()) levels.push_back(record.Level());
  return levels;
}

// Counts the progress windows shown, and presses the right button on the ones asked for.
class ProgressWatcher : public QObject {
 public:
  ProgressWatcher() { qApp->installEventFilter(this); }
  ~ProgressWatcher() override { qApp->removeEventFilter(this); }

  int Shown = 0;
  std::function<void()> OnShow;  // runs when the first progress window has shown
  std::function<void()> OnGone;  // runs when a progress window is destroyed
  std::set<int> PressOn;  // 1 for the first window shown, 2 for the second, ...
  QString Title, Text;
  bool Modal = false, Waiting = false, Decorations = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show && window && dynamic_cast<ProgressWindow*>(window)) {
      ++Shown;
      Title = window->windowTitle();
      Text = window->findChild<QLabel*>()->text();
      Modal = window->windowModality() == Qt::ApplicationModal;
      Decorations = HasDialogDecorationsOnly(window);
      const QCursor* cursor = QGuiApplication::overrideCursor();
      Waiting = cursor && cursor->shape() == Qt::WaitCursor;
      if (Shown == 1 && OnShow) OnShow();
      if (OnGone) connect(window, &QObject::destroyed, this, [this] { OnGone(); });
      if (PressOn.count(Shown)) QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, QPoint(20, 10));
    }
    return false;
  }
};

// The program's own windows and builds.
class RebuildTest : public ShellTest {
 protected:
  RebuildTest() : ShellTest(Windows::Program), reach(&main->Commands().Reach()) {}

  // A net whose place p1 starts with `tokens` and whose one transition moves a token to p2:
  // levels 1 to tokens + 1 hold one node each, then a HANGS node, then an empty level.
  std::string OpenChain(int tokens) {
    const std::string path = WriteNet("chain.net", "NET 2 1 " + std::to_string(tokens) + " 0 p1 | p2 |");
    OpenWithF3(path);
    return path;
  }
  std::string GraphPath() { return dir.File("chain.grp"); }

  // Fills in the Rebuild dialog once it is up: the mode's radio button, the text typed into
  // the combo box, then the button.
  void WhenDialog(int mode, const QString& typed, int button) {
    WhenModal([=, this](QWidget* modal) {
      auto* dialog = dynamic_cast<RebuildDialog*>(modal);
      ASSERT_NE(dialog, nullptr) << modal->windowTitle().toStdString();
      dialogSeen = true;
      QWindow* window = dialog->windowHandle();
      auto clickOn = [&](int id) {
        QWidget* control = dialog->Control(id);
        QTest::mouseClick(window, Qt::LeftButton, {}, control->mapTo(dialog, control->rect().center()));
      };
      clickOn(mode);
      if (!typed.isEmpty()) {
        clickOn(IdTargetLevel);
        for (QChar c : typed) QTest::keyClick(window, c.toLatin1());
        fieldText = static_cast<QComboBox*>(dialog->Control(IdTargetLevel))->currentText();
      }
      dialogDecorations = HasDialogDecorationsOnly(dialog);
      clickOn(button);
      if (button == IdHelp) {
        helpPage = dialog->findChild<HelpWindow*>() ? dialog->findChild<HelpWindow*>()->CurrentPage() : QString();
        stayedOpen = QApplication::activeModalWidget() == dialog;
        clickOn(IdCancel);
      }
    });
  }

  void Rebuild(int mode, const QString& typed = {}, int button = IdOk) {
    WhenDialog(mode, typed, button);
    main->MenuItem(CmRebuild)->trigger();
    EXPECT_TRUE(dialogSeen);
    dialogSeen = false;
  }
  void Continue(int mode, const QString& typed = {}, int button = IdOk) {
    WhenDialog(mode, typed, button);
    main->MenuItem(CmContinue)->trigger();
    EXPECT_TRUE(dialogSeen);
    dialogSeen = false;
  }

  void ExpectBuilt() {
    EXPECT_TRUE(state.GraphBuilt);
    EXPECT_TRUE(main->IsMenuItemEnabled(CmViewReachGraph));
    EXPECT_TRUE(main->IsMenuItemEnabled(CmContinue));
    auto* viewer = dynamic_cast<DskWindow*>(state.WindowTable[ViewerNumber].data());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle().toStdString(), "Reachability graph :  " + state.CurrentFileName);
    EXPECT_TRUE(state.WindowTable[ProgressWindowNumber].isNull());
    EXPECT_FALSE(reach->ResumePending());
  }

  ReachCommands* reach;
  ProgressWatcher progress;
  bool dialogSeen = false;
  bool dialogDecorations = false;
  QString fieldText;
  QString helpPage;
  bool stayedOpen = false;
};

TEST_F(RebuildTest, EntireBuildsTheWholeGraphAndOpensTheViewer) {
  OpenChain(2);
  Rebuild(IdEntire);
  ExpectBuilt();
  EXPECT_EQ(RecordLevels(GraphPath()), (std::vector<int>{1, 2, 3, 4}));  // 4: the HANGS node
  EXPECT_TRUE(std::filesystem::exists(dir.File("chain.lph")));
  EXPECT_TRUE(answers.allAsked());
  EXPECT_EQ(progress.Shown, 1);
  EXPECT_EQ(progress.Title, "Reach.Graph");
  EXPECT_EQ(progress.Text, "To cancel press right mouse button");
  EXPECT_TRUE(progress.Modal);
  EXPECT_TRUE(progress.Decorations);
  EXPECT_TRUE(progress.Waiting);
  auto* viewer = dynamic_cast<DskWindow*>(state.WindowTable[ViewerNumber].data());
  EXPECT_EQ(viewer->GraphPane().Index().NodeCount(), 4u);
}

TEST_F(RebuildTest, ToLevelBuildsTargetLevelsBeyondTheFirst) {
  OpenChain(20);
  Rebuild(IdToLevel, "5");
  ExpectBuilt();
  EXPECT_EQ(RecordLevels(GraphPath()), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(reach->TargetLevelText(), "5");
}

TEST_F(RebuildTest, ToLevelBoxTakesTwoCharactersAndBuildsWhatItShows) {
  OpenChain(40);
  Rebuild(IdToLevel, "150");
  EXPECT_EQ(fieldText, "15");
  EXPECT_TRUE(dialogDecorations);
  EXPECT_EQ(reach->TargetLevelText(), "15");
  EXPECT_EQ(RecordLevels(GraphPath()).back(), 16);
}

TEST_F(RebuildTest, EnterInTheLevelBoxIsOk) {
  OpenChain(20);
  WhenModal([](QWidget* dialog) {
    for (char c : {'3', '\r'}) QTest::keyClick(dialog->windowHandle(), c);
  });
  main->MenuItem(CmRebuild)->trigger();
  EXPECT_EQ(RecordLevels(GraphPath()), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(RebuildTest, GraphDeeperThanTheLevelTableStopsAfterLevel999AndSaysSo) {
  OpenChain(1200);
  answers.expect("The build stopped after level 999, the last level a graph can hold.", BreakCaption,
                 MB_OK | MB_ICONEXCLAMATION);
  Rebuild(IdEntire);
  EXPECT_TRUE(answers.allAsked());
  ExpectBuilt();
  EXPECT_EQ(RecordLevels(GraphPath()).back(), 999);
}

TEST_F(RebuildTest, AFailedWriteIsReportedAndTheLevelsWrittenAreShown) {
  OpenChain(50);
  answers.expect("Writing the work file failed; the graph holds the levels written before.", BreakCaption,
                 MB_OK | MB_ICONEXCLAMATION);
  {
    const FileSizeLimit full(NodeRecordSize * 5 / 2);  // the disk fills up during level 3
    Rebuild(IdEntire);
  }
  EXPECT_TRUE(answers.allAsked());
  EXPECT_TRUE(state.GraphBuilt);
}

TEST_F(RebuildTest, TheNodeLimitStopsTheBuildAndSaysSo) {
  OpenChain(50);
  reach->SetNodeLimit(10);
  answers.expect("The build stopped: the graph cannot hold more nodes.", BreakCaption, MB_OK | MB_ICONEXCLAMATION);
  Rebuild(IdEntire);
  EXPECT_TRUE(answers.allAsked());
  ExpectBuilt();
  EXPECT_EQ(RecordLevels(GraphPath()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// Memory that runs out inside a level, in a child: this test program run again on this one
// test, its address space bounded while the build runs.
TEST_F(RebuildTest, RunningOutOfMemoryInsideALevelSaysSoAndShowsTheLevelsBefore) {
  if (!MemoryLimitsWork()) GTEST_SKIP() << "address-space limits do not work under the address sanitizer";
  if (!qEnvironmentVariableIsSet("ZANDORIM_MEMORY_CHILD")) {
    EXPECT_EQ(RunThisTestInAChild("RebuildTest.RunningOutOfMemoryInsideALevelSaysSoAndShowsTheLevelsBefore",
                                  "ZANDORIM_MEMORY_CHILD=1"),
              0);
    return;
  }
  // 499 pairs of places: level 2 holds 499 nodes, level 3 some 124,000, which cannot be made in
  // half a megabyte (their records alone outgrow the write buffer).
  std::string net = "NET 998 998";
  for (int i = 0; i < 499; ++i) net += " 1 0";
  for (int i = 1; i <= 499; ++i) {
    const std::string a = "p" + std::to_string(2 * i - 1), b = "p" + std::to_string(2 * i);
    net += " " + a + " | " + b + " | " + b + " | " + a + " |";
  }
  OpenWithF3(WriteNet("toggles.net", net));
  answers.expect("Not enough memory to go on; the graph holds the levels built before.", BreakCaption,
                 MB_OK | MB_ICONEXCLAMATION);
  // The bound opens at the build's first poll, after level 2, when the build has made its
  // threads and buffers, and closes with the progress window, before the viewer is made.
  const NoNewPainterThreads painting;
  std::optional<MemoryLimit> room;
  bool bounded = false;
  progress.OnShow = [&] {
    QTimer::singleShot(0, [&] {
      room.emplace(uint64_t(512) << 10);
      bounded = true;
    });
  };
  progress.OnGone = [&] { room.reset(); };
  Rebuild(IdEntire);
  EXPECT_TRUE(bounded);
  EXPECT_FALSE(room);
  EXPECT_TRUE(answers.allAsked());
  ExpectBuilt();
  // Levels 1 and 2, whole, in the file and in the viewer; nothing of level 3.
  const std::vector<int> levels = RecordLevels(dir.File("toggles.grp"));
  EXPECT_EQ(levels.size(), 500u);
  EXPECT_EQ(std::count(levels.begin(), levels.end(), 1), 1);
  EXPECT_EQ(std::count(levels.begin(), levels.end(), 2), 499);
  auto* viewer = dynamic_cast<DskWindow*>(state.WindowTable[ViewerNumber].data());
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->GraphPane().Index().LevelCount(), 2);
  EXPECT_EQ(viewer->GraphPane().Index().NodeCount(), 500u);
}

TEST_F(RebuildTest, ASecondBuildOfTheNetIsRefusedWhileTheFilesAreInUse) {
  OpenChain(5);
  WorkFileLock other;  // another build of the same net, in this program or another
  ASSERT_TRUE(other.Acquire(GraphPath()));
  answers.expect(QString::fromStdString(GraphPath() + " is in use by another build of the same net; nothing was built."),
                 "Error", MB_OK | MB_ICONEXCLAMATION);
  Rebuild(IdEntire);
  EXPECT_TRUE(answers.allAsked());
  EXPECT_FALSE(state.GraphBuilt);
  EXPECT_TRUE(state.WindowTable[ViewerNumber].isNull());
  EXPECT_TRUE(state.WindowTable[ProgressWindowNumber].isNull());
  EXPECT_EQ(std::filesystem::file_size(GraphPath()), 0u);
}

TEST_F(RebuildTest, ABuildStopsBeforeALevelTheDiskHasNoRoomForAndShowsTheLevelsWritten) {
  OpenChain(20);
  // A file system of 100 MB keeps 5 MB free: room for three levels of one node.
  constexpr uint64_t Total = 100 << 20;
  reach->SetFreeSpaceQuery([this] {
    return DiskSpace{DiskSpaceMargin(Total) + 3 * LevelBytes(1) - std::filesystem::file_size(GraphPath()), Total};
  });
  answers.expect("Stopped before level 4: it needs 0.1 MB on the disk of " + QString::fromStdString(GraphPath()) +
                     ", which has 5.0 MB free, and 5.0 MB are kept free; the levels before it are complete (Continue "
                     "goes on once there is room).",
                 BreakCaption, MB_OK | MB_ICONEXCLAMATION);
  Rebuild(IdEntire);
  EXPECT_TRUE(answers.allAsked());
  EXPECT_TRUE(state.GraphBuilt);
  EXPECT_EQ(RecordLevels(GraphPath()), (std::vector<int>{1, 2, 3}));
  reach->SetFreeSpaceQuery({});
}

// The old work files of a graph, as large as the test may write (their blocks are never
// written: the files are sparse).
void MakeOldGraph(const std::string& graph, const std::string& links, uint64_t bytes) {
  std::filesystem::resize_file(graph, bytes);
  std::filesystem::resize_file(links, LinkRecordSize * 1000);
}

void MakeFile(const std::string& path) { std::ofstream{path}; }

TEST_F(RebuildTest, ReplacingAGraphEmptiesItsOldFilesOffTheProgramsThreadWithTheProgressWindowUp) {
  OpenChain(3);
  const std::string links = dir.File("chain.lph");
  MakeFile(GraphPath());
  MakeFile(links);
  MakeOldGraph(GraphPath(), links, uint64_t(64) << 20);
  struct Seen {
    int Calls = 0;
    bool OffTheProgramsThread = false, ProgressUp = false, Answering = false;
    uint64_t BytesAfter = 1;
  } seen;
  reach->SetWorkFileEmptying([&](const std::string& graph, const std::string& link, const std::string& net) {
    ++seen.Calls;
    seen.OffTheProgramsThread = QThread::currentThread() != qApp->thread();
    // The program goes on answering meanwhile: a call queued on its thread is made.
    std::atomic<bool> answered = false;
    QMetaObject::invokeMethod(qApp, [&] {
      auto* window = state.WindowTable[ProgressWindowNumber].data();
      seen.ProgressUp = window != nullptr && window->isVisible();
      answered = true;
    }, Qt::QueuedConnection);
    for (int i = 0; i < 1000 && !answered; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    seen.Answering = answered;
    const Result<> emptied = EmptyWorkFiles(graph, link, net);
    seen.BytesAfter = WorkFilesBytes(graph, link);
    return emptied;
  });
  Rebuild(IdEntire);
  reach->SetWorkFileEmptying({});
  EXPECT_EQ(seen.Calls, 1);
  EXPECT_TRUE(seen.OffTheProgramsThread);
  EXPECT_TRUE(seen.Answering);
  EXPECT_TRUE(seen.ProgressUp);
  EXPECT_EQ(seen.BytesAfter, 0u);
  EXPECT_TRUE(answers.allAsked());
  ExpectBuilt();
  EXPECT_EQ(RecordLevels(GraphPath()), (std::vector<int>{1, 2, 3, 4, 5}));
  // Continue keeps the levels: nothing is emptied.
  int calls = 0;
  reach->SetWorkFileEmptying([&](const std::string&, const std::string&, const std::string&) -> Result<> {
    ++calls;
    return {};
  });
  Continue(IdEntire);
  reach->SetWorkFileEmptying({});
  EXPECT_EQ(calls, 0);
}

TEST_F(RebuildTest, ABuildWhoseLastGraphWouldNotFitOnTheDiskAgainAsksFirst) {
  OpenChain(3);
  const std::string links = dir.File("chain.lph");
  MakeFile(GraphPath());
  MakeFile(links);
  const uint64_t last = (uint64_t(60) << 20) - LinkRecordSize * 1000;  // 60 MB with the LinkFile
  // A disk of 100 MB, which keeps 5 MB free: full while the old graph is there, then roomy.
  constexpr uint64_t Total = 100 << 20;
  reach->SetFreeSpaceQuery([this] {
    return DiskSpace{std::filesystem::file_size(GraphPath()) > (1 << 20) ? 0 : uint64_t(50) << 20, Total};
  });
  const QString question = "The work files of the last graph of this net took 60.0 MB; the disk of " +
                           QString::fromStdString(GraphPath()) +
                           " has room for 55.0 MB of them (5.0 MB are kept free). The build may stop before the "
                           "graph is complete.\r\n       Build anyway?";
  MakeOldGraph(GraphPath(), links, last);
  answers.expect(question, BreakCaption, BreakStyle, IDNO);
  Rebuild(IdEntire);
  EXPECT_TRUE(answers.allAsked());
  EXPECT_FALSE(state.GraphBuilt);
  EXPECT_EQ(progress.Shown, 0);
  EXPECT_EQ(std::filesystem::file_size(GraphPath()), last);

  answers.expect(question, BreakCaption, BreakStyle, IDYES);
  Rebuild(IdEntire);
  EXPECT_TRUE(answers.allAsked());
  ExpectBuilt();
  EXPECT_EQ(RecordLevels(GraphPath()), (std::vector<int>{1, 2, 3, 4, 5}));
  // The graph it made is small: the next Rebuild asks nothing.
  Rebuild(IdEntire);
  EXPECT_TRUE(answers.allAsked());
  reach->SetFreeSpaceQuery({});
}

TEST_F(RebuildTest, NetOfAThousandPlacesIsRefused) {
  std::string net = "NET 1000 1";
  for (int p = 1; p <= 1000; ++p) net += p == 1 ? " 1" : " 0";
  OpenWithF3(WriteNet("chain.net", net + " p1 | p2 |"));
  ASSERT_EQ(state.Graph.CurrentNet->PlaceCount, 1000);
  answers.expect("A reachability graph can be built for nets of up to 999 places.", "Error",
                 MB_OK | MB_ICONEXCLAMATION);
  Rebuild(IdEntire);
  EXPECT_TRUE(answers.allAsked());
  EXPECT_FALSE(state.GraphBuilt);
  EXPECT_TRUE(state.WindowTable[ViewerNumber].isNull());
  EXPECT_TRUE(state.WindowTable[ProgressWindowNumber].isNull());
}

struct RefusedTarget {
  const char* name;
  const char* typed;
};

class RefusedTargetTest : public RebuildTest, public testing::WithParamInterface<RefusedTarget> {};

TEST_P(RefusedTargetTest, IsReportedAndBuildsNothing) {
  OpenChain(2);
  answers.expect("You must enter an integer    positive number in a list box field.", "Error",
                 MB_OK | MB_ICONEXCLAMATION);
  Rebuild(IdToLevel, GetParam().typed);
  EXPECT_TRUE(answers.allAsked());
  EXPECT_FALSE(std::filesystem::exists(GraphPath()));
  EXPECT_FALSE(state.GraphBuilt);
  EXPECT_FALSE(main->IsMenuItemEnabled(CmViewReachGraph));
  EXPECT_TRUE(state.WindowTable[ViewerNumber].isNull());
}

INSTANTIATE_TEST_SUITE_P(Targets, RefusedTargetTest,
                         testing::Values(RefusedTarget{"Empty", ""}, RefusedTarget{"Zero", "0"},
                                         RefusedTarget{"NotANumber", "ab"}, RefusedTarget{"Negative", "-5"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RebuildTest, StepByStepAsksAfterEveryLevelAndNoStops) {
  OpenChain(5);
  answers.expect(BreakText(1), BreakCaption, BreakStyle, IDYES);
  answers.expect(BreakText(2), BreakCaption, BreakStyle, IDNO);
  Rebuild(IdStepByStep);
  EXPECT_TRUE(answers.allAsked());
  EXPECT_EQ(progress.Shown, 0);
  ExpectBuilt();
  EXPECT_EQ(RecordLevels(GraphPath()), (std::vector<int>{1, 2, 3}));
}

TEST_F(RebuildTest, StepByStepAsksOnceMoreAfterTheFinalEmptyLevel) {
  OpenChain(1);
  for (int level = 1; level <= 3; ++level) answers.expect(BreakText(level), BreakCaption, BreakStyle, IDYES);
  Rebuild(IdStepByStep);
  EXPECT_TRUE(answers.allAsked());
  EXPECT_EQ(RecordLevels(GraphPath()), (std::vector<int>{1, 2, 3}));
}

TEST_F(RebuildTest, RightButtonRemovesTheProgressWindowAndNoStops) {
  OpenChain(30);
  progress.PressOn = {1};
  answers.expect(BreakText(1), BreakCaption, BreakStyle, IDNO);
  Rebuild(IdEntire);
  EXPECT_TRUE(answers.allAsked());
  EXPECT_EQ(progress.Shown, 1);
  ExpectBuilt();
  EXPECT_EQ(RecordLevels(GraphPath()), (std::vector<int>{1, 2}));
}

TEST_F(RebuildTest, RightButtonAnsweredYesShowsANewProgressWindowAndGoesOn) {
  OpenChain(30);
  progress.PressOn = {1, 2};
  answers.expect(BreakText(1), BreakCaption, BreakStyle, IDYES);
  answers.expect(BreakText(2), BreakCaption, BreakStyle, IDYES);
  Rebuild(IdEntire);
  EXPECT_TRUE(answers.allAsked());
  EXPECT_EQ(progress.Shown, 3);
  ExpectBuilt();
  EXPECT_EQ(RecordLevels(GraphPath()).back(), 32);  // 31 markings and the HANGS node
}

TEST_F(RebuildTest, ProgressWindowShowsItsWholeText) {
  ProgressWindow window(main.get());
  const QLabel* text = window.findChild<QLabel*>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "To cancel press right mouse button");
  EXPECT_LE(text->fontMetrics().horizontalAdvance(text->text()), text->contentsRect().width());
  EXPECT_TRUE(window.rect().contains(text->geometry()));
}

TEST_F(RebuildTest, CancelBuildsNothingAndChangesNothing) {
  OpenChain(2);
  dir.Write("chain.grp", std::string_view("old graph"));
  state.ToolMode = ModeTransition;
  Rebuild(IdEntire, {}, IdCancel);
  EXPECT_EQ(ReadText(GraphPath()), "old graph");
  EXPECT_FALSE(std::filesystem::exists(dir.File("chain.lph")));
  EXPECT_EQ(state.ToolMode, ModeTransition);
  EXPECT_TRUE(state.WindowTable[ViewerNumber].isNull());
  EXPECT_TRUE(answers.allAsked());
}

TEST_F(RebuildTest, HelpOpensTheRebuildPageAndTheDialogStaysOpen) {
  OpenChain(2);
  Rebuild(IdEntire, {}, IdHelp);
  EXPECT_EQ(helpPage, "qrc:/help/rebuild-dialog.html");
  EXPECT_TRUE(stayedOpen);
  EXPECT_FALSE(std::filesystem::exists(GraphPath()));
  // The help stays open when the dialog has gone, as one window with the page still shown.
  const QList<HelpWindow*> help = main->findChildren<HelpWindow*>();
  ASSERT_EQ(help.size(), 1);
  EXPECT_EQ(help[0]->parentWidget(), main.get());
  EXPECT_TRUE(help[0]->isVisible());
  EXPECT_EQ(help[0]->CurrentPage(), "qrc:/help/rebuild-dialog.html");
}

// Answers as the script says, and notes what the program's state was at each question.
class ProbingAnswerer : public MessageAnswerer {
 public:
  ProbingAnswerer(MessageAnswerer& script, const ZanState& state) : script_(script), state_(state) {
    InstallMessageAnswerer(this);
  }
  ~ProbingAnswerer() override { InstallMessageAnswerer(&script_); }
  int Answer(QWidget* owner, const QString& text, const QString& caption, int style) override {
    ToolModes.push_back(state_.ToolMode);
    return script_.Answer(owner, text, caption, style);
  }
  std::vector<int> ToolModes;

 private:
  MessageAnswerer& script_;
  const ZanState& state_;
};

// Counts the paints of a window.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* window) { window->installEventFilter(this); }
  int Paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++Paints;
    return false;
  }
};

TEST_F(RebuildTest, EditorHasNoToolDuringTheBuildAndIsRepaintedAtItsEnd) {
  OpenChain(3);
  QWidget* editor = state.WindowTable[NetEditorNumber];
  ASSERT_NE(editor, nullptr);
  auto* canvas = editor->findChild<TZanGWindow*>();
  ASSERT_NE(canvas, nullptr);
  PaintCounter paints(canvas->viewport());
  QApplication::processEvents();
  const int paintsBefore = paints.Paints;
  state.ToolMode = ModePosition;
  ProbingAnswerer probe(answers, state);
  answers.expect(BreakText(1), BreakCaption, BreakStyle, IDNO);
  Rebuild(IdStepByStep);
  QApplication::processEvents();
  EXPECT_EQ(probe.ToolModes, (std::vector<int>{0}));
  EXPECT_EQ(state.ToolMode, ModePosition);
  EXPECT_GT(paints.Paints, paintsBefore);
}

// While a build runs, the progress window is modal: input meant for the other windows does
// not reach them. Sent between two levels: the position tool chosen on the editor's toolbar,
// a click on the editor's empty picture (which would add a position), and F4 on the main
// window (which would close the editor for a new net in the middle of the build).
TEST_F(RebuildTest, OtherWindowsTakeNoInputWhileTheBuildRuns) {
  OpenChain(30);
  auto* editor = qobject_cast<PNDskWindow*>(state.WindowTable[NetEditorNumber].data());
  ASSERT_NE(editor, nullptr);
  const QPointer<QWidget> editorBefore = editor;
  const size_t elements = state.Graph.GraphElements->size();
  state.ToolMode = ModeEdgeFromPosition;
  bool sentDuringTheBuild = false;
  progress.OnShow = [&] {
    // Fires when the build next lets events through, between two levels.
    QTimer::singleShot(0, editor, [&] {
      sentDuringTheBuild = !state.WindowTable[ProgressWindowNumber].isNull();
      QToolButton* positionTool = editor->Toolbar()->Button(0);
      QTest::mouseClick(editor->windowHandle(), Qt::LeftButton, {},
                        positionTool->mapTo(editor, positionTool->rect().center()));
      QWidget* viewport = editor->Canvas()->viewport();
      QTest::mouseClick(editor->windowHandle(), Qt::LeftButton, {}, viewport->mapTo(editor, QPoint(300, 200)));
      QTest::keyClick(main->windowHandle(), Qt::Key_F4);
    });
  };
  Rebuild(IdEntire);
  EXPECT_TRUE(sentDuringTheBuild);
  EXPECT_EQ(state.WindowTable[NetEditorNumber].data(), editorBefore.data());
  EXPECT_FALSE(state.StartWithNewNet);
  EXPECT_EQ(state.Graph.GraphElements->size(), elements);
  EXPECT_EQ(state.ToolMode, ModeEdgeFromPosition);
  ExpectBuilt();
}

TEST_F(RebuildTest, ContinueAfterAStoppedBuildGoesOnFromItsLastLevel) {
  OpenChain(3);
  answers.expect(BreakText(1), BreakCaption, BreakStyle, IDNO);
  Rebuild(IdStepByStep);
  ASSERT_EQ(RecordLevels(GraphPath()), (std::vector<int>{1, 2}));
  Continue(IdEntire);
  ExpectBuilt();
  EXPECT_EQ(RecordLevels(GraphPath()), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(answers.allAsked());
}

TEST_F(RebuildTest, ContinueAfterAFinishedBuildRewritesTheSameGraph) {
  OpenChain(3);
  Rebuild(IdEntire);
  const std::vector<uint8_t> finished = ReadBytes(GraphPath());
  Continue(IdEntire);
  ExpectBuilt();
  EXPECT_EQ(ReadBytes(GraphPath()), finished);
}

TEST_F(RebuildTest, ContinueWithoutAGraphFileBuildsFromTheInitialMarking) {
  OpenChain(2);
  Rebuild(IdEntire);
  const std::vector<uint8_t> whole = ReadBytes(GraphPath());
  std::filesystem::remove(GraphPath());
  Continue(IdEntire);
  ExpectBuilt();
  EXPECT_EQ(ReadBytes(GraphPath()), whole);
}

TEST_F(RebuildTest, ClosingTheViewerEmptiesItsSlot) {
  OpenChain(2);
  Rebuild(IdEntire);
  ASSERT_FALSE(state.WindowTable[ViewerNumber].isNull());
  state.WindowTable[ViewerNumber]->close();  // as its close box does
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(state.WindowTable[ViewerNumber].isNull());
}

TEST_F(RebuildTest, CancelAfterContinueLeavesTheGraphAndTheNextRebuildStartsAfresh) {
  OpenChain(3);
  answers.expect(BreakText(1), BreakCaption, BreakStyle, IDNO);
  Rebuild(IdStepByStep);
  const std::vector<uint8_t> stopped = ReadBytes(GraphPath());
  Continue(IdEntire, {}, IdCancel);
  EXPECT_EQ(ReadBytes(GraphPath()), stopped);
  EXPECT_FALSE(reach->ResumePending());
  answers.expect(BreakText(1), BreakCaption, BreakStyle, IDNO);
  Rebuild(IdStepByStep);
  EXPECT_EQ(RecordLevels(GraphPath()), (std::vector<int>{1, 2}));
  EXPECT_TRUE(answers.allAsked());
}

TEST_F(RebuildTest, ABuildClearsTheEditHistoryAndTheNetStaysChanged) {
  OpenChain(1);
  auto* editor = dynamic_cast<PNDskWindow*>(state.WindowTable[NetEditorNumber].data());
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(editor->windowTitle().startsWith('*'));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
  editor->Command(ModeMarking);
  const TPoint& p1 = state.Graph.GraphElements->front();
  QTest::mouseClick(editor->windowHandle(), Qt::LeftButton, {},
                    editor->Canvas()->viewport()->mapTo(editor, QPoint(p1.X1, p1.Y1)));
  ASSERT_EQ(state.Graph.CurrentNet->Places[0].Value, 2);
  EXPECT_TRUE(editor->windowTitle().startsWith('*'));
  Rebuild(IdEntire);
  EXPECT_EQ(RecordLevels(GraphPath()), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_FALSE(state.Graph.History.CanUndo());
  EXPECT_TRUE(state.Graph.History.Changed());
  EXPECT_EQ(state.Graph.CurrentNet->Places[0].Value, 2);
}

TEST_F(RebuildTest, MarkingsShownInTheEditorAreTheInitialMarking) {
  OpenChain(1);
  state.Graph.CurrentNet->Places[0].Value = 2;  // as an edit of the marking leaves it
  Rebuild(IdEntire);
  EXPECT_EQ(RecordLevels(GraphPath()), (std::vector<int>{1, 2, 3, 4}));
}

// The right button is read from the window system after each level, wherever the pointer is.
TEST_F(RebuildTest, RightButtonDownAnywhereStopsTheBuildAfterTheLevel) {
  OpenChain(30);
  ScriptedPointerButtons buttons{3};
  const struct Installed {
    explicit Installed(PointerButtons* b) { InstallPointerButtons(b); }
    ~Installed() { InstallPointerButtons(nullptr); }
  } installed(&buttons);
  answers.expect(BreakText(3), BreakCaption, BreakStyle, IDNO);
  Rebuild(IdEntire);
  EXPECT_TRUE(answers.allAsked());
  EXPECT_EQ(buttons.Polls(), 3);
  ExpectBuilt();
  EXPECT_EQ(RecordLevels(GraphPath()), (std::vector<int>{1, 2, 3, 4}));
}

// What reaches the program while the progress window stands, and whether it stops the build
// after the level, as the right button does.
struct StopCase {
  const char* name;
  std::function<void(QWidget* progressWindow)> happen;
  bool stops;
};

// A mouse button pressed on a window of the program as the X server reports it: on a window
// the modal progress window blocks, Qt drops the event after the program's native filters saw it.
void WindowSystemPress(uint8_t button) {
  xcb_button_press_event_t press{};
  press.response_type = XCB_BUTTON_PRESS;
  press.detail = button;
  qintptr result = 0;
  QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &press, &result);
}

const StopCase kStopCases[] = {
    {"RightClickOnAnotherWindow", [](QWidget*) { WindowSystemPress(3); }, true},
    {"LeftClickOnAnotherWindow", [](QWidget*) { WindowSystemPress(1); }, false},
    {"EscapeInTheProgressWindow",
     [](QWidget* window) { QTest::keyClick(window->windowHandle(), Qt::Key_Escape); }, true},
    {"OtherKeyInTheProgressWindow", [](QWidget* window) { QTest::keyClick(window->windowHandle(), Qt::Key_A); },
     false},
};

class BuildStopTest : public RebuildTest, public testing::WithParamInterface<StopCase> {};

TEST_P(BuildStopTest, StopsAfterTheLevelExactlyWhenAsked) {
  OpenChain(5);
  progress.OnShow = [] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (dynamic_cast<ProgressWindow*>(window) && window->isVisible()) GetParam().happen(window);
  };
  if (GetParam().stops) answers.expect(BreakText(1), BreakCaption, BreakStyle, IDNO);
  Rebuild(IdEntire);
  EXPECT_TRUE(answers.allAsked());
  ExpectBuilt();
  EXPECT_EQ(RecordLevels(GraphPath()).back(), GetParam().stops ? 2 : 7);
}

INSTANTIATE_TEST_SUITE_P(Happenings, BuildStopTest, testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TargetCase {
  const char* text;
  int value;
};

class TargetLevelTest : public testing::TestWithParam<TargetCase> {};

TEST_P(TargetLevelTest, ReadsTheTextAsAtolDoes) { EXPECT_EQ(TargetLevel(GetParam().text), GetParam().value); }

INSTANTIATE_TEST_SUITE_P(Texts, TargetLevelTest,
                         testing::Values(TargetCase{"", 0}, TargetCase{"0", 0}, TargetCase{"5", 5},
                                         TargetCase{"15", 15}, TargetCase{" 7", 7}, TargetCase{"1x", 1},
                                         TargetCase{"x1", 0}, TargetCase{"+3", 3}, TargetCase{"-5", -5},
                                         TargetCase{"99999999999999", 1000000}));

}  // namespace

}  // namespace zandorim
