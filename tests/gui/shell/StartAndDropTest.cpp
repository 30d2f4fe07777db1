// Opening a net as desktop programs do: named on the command line, or dropped on the main
// window or the editor from a file manager.

#include "ShellFixture.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "NetFileDrop.h"
#include "PNDskWindow.h"
#include "SaveCommands.h"
#include "ShellCommands.h"
#include "StartOptions.h"

namespace zandorim {

namespace {

// One command line and what ParseStartOptions must make of it. The words leave out the program's
// own name, so an empty list is a start without arguments.
struct StartCase {
  const char* name;
  std::vector<std::string_view> words;
  StartAction action;
  // Compared in each case, not just for Run: after "a.net b.net" the action is WrongUse and File
  // must be empty, not the first name.
  const char* file;
};

class StartOptionsTest : public testing::TestWithParam<StartCase> {};

TEST_P(StartOptionsTest, ReadsTheCommandLine) {
  const StartOptions options = ParseStartOptions(GetParam().words);
  EXPECT_EQ(options.Action, GetParam().action);
  EXPECT_EQ(options.File, GetParam().file);
}

// The last argument turns each case's name into the test's name. GoogleTest wants those unique and
// made of letters and digits, hence names such as ANameWithADash.
INSTANTIATE_TEST_SUITE_P(
    Lines, StartOptionsTest,
    testing::Values(StartCase{"Nothing", {}, StartAction::Run, ""},
                    StartCase{"AFile", {"nets/a.net"}, StartAction::Run, "nets/a.net"},
                    StartCase{"ANameWithADash", {"--", "-a.net"}, StartAction::Run, "-a.net"},
                    StartCase{"Help", {"--help"}, StartAction::Help, ""},
                    StartCase{"Version", {"--version"}, StartAction::Version, ""},
                    StartCase{"TwoFiles", {"a.net", "b.net"}, StartAction::WrongUse, ""},
                    StartCase{"UnknownOption", {"-x"}, StartAction::WrongUse, ""},
                    StartCase{"HelpAndAFile", {"--help", "a.net"}, StartAction::WrongUse, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct QtOptionsCase {
  const char* name;
  std::vector<std::string_view> words;
  // The words that must be left, in their old order; the vectors are compared element by element,
  // so a lost, added or moved word fails.
  std::vector<std::string_view> kept;
};

class WithoutQtOptionsTest : public testing::TestWithParam<QtOptionsCase> {};

TEST_P(WithoutQtOptionsTest, LeavesThePrograms) {
  EXPECT_EQ(zandorim::WithoutQtOptions(GetParam().words), GetParam().kept);
}

// An option that takes a value removes two words: "-platform offscreen a.net" leaves "a.net". With
// "=" or for a switch such as -reverse only the one word goes, so the file name after it survives.
// A "-platform" with nothing behind it stays in the list, and so does whatever follows "--".
INSTANTIATE_TEST_SUITE_P(
    Lines, WithoutQtOptionsTest,
    testing::Values(QtOptionsCase{"Nothing", {}, {}},
                    QtOptionsCase{"OptionAndValue", {"-platform", "offscreen", "a.net"}, {"a.net"}},
                    QtOptionsCase{"TwoDashes", {"--style", "fusion", "--bogus"}, {"--bogus"}},
                    QtOptionsCase{"WithEquals", {"-style=fusion", "-reverse", "a.net"}, {"a.net"}},
                    QtOptionsCase{"OwnOptionsStay", {"--help", "-x"}, {"--help", "-x"}},
                    QtOptionsCase{"AfterTheMarkAllStays", {"--", "-reverse"}, {"--", "-reverse"}},
                    QtOptionsCase{"ValueMissing", {"-platform"}, {"-platform"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartOptions, HelpSaysWhatTheProgramIsBeforeTheUsage) {
  const std::string help = zandorim::StartHelp();
  // rfind with position 0 can only match at the very start, so this is a prefix test; a sentence
  // found further on gives npos and fails.
  EXPECT_EQ(help.rfind("zandorim: a desktop workbench for Petri nets.", 0), 0u);
  EXPECT_TRUE(help.ends_with("\n\n" + StartUsage()));
}

TEST(StartOptions, UsageAndVersionTexts) {
  EXPECT_EQ(StartUsage(), "usage: zandorim [FILE.net]\n       zandorim --help | --version\n");
  // The version is a macro that must expand to a string literal, since it is joined to its
  // neighbours at compile time.
  EXPECT_EQ(VersionText(), "zandorim " ZANDORIM_VERSION "\n");
}

// Uses the program's own windows instead of the fakes, so the editor that a net opens is a real
// PNDskWindow whose canvas can be clicked.
class StartAndDropTest : public ShellTest {
 protected:
  StartAndDropTest() : ShellTest(Windows::Program) {}
  // Looked up afresh at each call, as opening a net may change the table's entry. The result is
  // null while the entry is empty or holds another kind of widget.
  PNDskWindow* Editor() const { return qobject_cast<PNDskWindow*>(state.WindowTable[NetEditorNumber].data()); }

  // Drags the files over the widget and drops them there, as a file manager does; whether the
  // widget took the drag.
  bool Drop(QWidget* widget, const QStringList& paths) {
    // The events keep only a pointer to this object, so it has to live until both have been sent.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    const QPoint at = widget->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    // A widget that refuses the drag gets no drop event from Qt either, so the simulation stops
    // here.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    return drop.isAccepted();
  }
  // Waits instead of looking once, because an accepted drop doesn't yet mean that the net is
  // loaded. Both conditions must hold together: the new name and a live editor.
  bool Opened(const std::string& path) {
    return WaitFor([&] { return state.CurrentFileName == path && Editor() != nullptr; });
  }
};

TEST_F(StartAndDropTest, AFileNamedAtStartIsOpenedByItsFullPath) {
  const std::string path = WriteNet("start.net");
  const QString relative = QDir::current().relativeFilePath(QString::fromStdString(path));
  // Given relative to the current directory, while the state must hold the full path that WriteNet
  // returned. There is no waiting: the net must be open when the call returns.
  ShellCommands::OpenAtStart(*main, relative);
  EXPECT_EQ(state.CurrentFileName, path);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Editor()->windowTitle(), QString::fromStdString("View/Edit  " + path));
  EXPECT_TRUE(state.Graph.NetExists);
}

TEST_F(StartAndDropTest, AFileNamedAtStartThatCannotBeOpenedSaysSoAsOpenDoes) {
  // Both boxes are lined up before the call, because they come up while it runs. Answering No to
  // the automatic layout leaves the net unopened, so the untitled state is expected afterwards.
  answers.expect("Image file not found", "Error", MB_OK | MB_ICONEXCLAMATION);
  answers.expect(QStringLiteral("alone.net has no picture. Lay the net out automatically and save its picture as "
                                "alone.img?"),
                 QStringLiteral("Automatic layout"), MB_YESNO | MB_ICONQUESTION, IDNO);
  ShellCommands::OpenAtStart(*main, QString::fromStdString(dir.Write("alone.net", "NET 1 0 0")));
  EXPECT_EQ(state.CurrentFileName, "<untitled>");
  EXPECT_FALSE(state.Graph.NetExists);
}

TEST_F(StartAndDropTest, ANetFileDroppedOnTheMainWindowOrTheEditorIsOpened) {
  const std::string first = WriteNet("first.net");
  EXPECT_TRUE(Drop(main.get(), {QString::fromStdString(first)}));
  ASSERT_TRUE(Opened(first));

  // The extension in capitals must be taken like the one in small letters.
  const std::string second = WriteNet("SECOND.NET");
  EXPECT_TRUE(Drop(Editor(), {QString::fromStdString(second)}));
  ASSERT_TRUE(Opened(second));
  // The search goes through children of children and finds hidden windows too, so a first editor
  // left behind by the second drop would make the count 2.
  EXPECT_EQ(main->findChildren<PNDskWindow*>().size(), 1);
}

TEST_F(StartAndDropTest, OtherFilesAreNotTaken) {
  // The content is the same text that another test writes to a .net file, so only the file's name
  // can be the reason for the refusal.
  const std::string text = dir.Write("notes.txt", "NET 1 0 0");
  EXPECT_FALSE(Drop(main.get(), {QString::fromStdString(text)}));
  EXPECT_FALSE(Drop(main.get(), {}));
  EXPECT_EQ(DroppedNetFile(nullptr), QString());
  // Gives an opening that was put off to the event loop the chance to happen, so that the check
  // below would notice it.
  QApplication::processEvents();
  EXPECT_EQ(state.CurrentFileName, "<untitled>");
}

TEST_F(StartAndDropTest, ADropOnChangedWorkAsksFirst) {
  const std::string first = WriteNet("first.net");
  ShellCommands::OpenAtStart(*main, QString::fromStdString(first));
  ASSERT_NE(Editor(), nullptr);
  // The click below goes to the native window, which has to be on screen before it can get mouse
  // input.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Editor()));
  Editor()->Command(ModeMarking);
  // The click is sent to the window, not to the canvas, so the point (60, 60) of the viewport is
  // first translated into the editor's coordinates.
  QTest::mouseClick(Editor()->windowHandle(), Qt::LeftButton, {},
                    Editor()->Canvas()->viewport()->mapTo(Editor(), QPoint(60, 60)));
  // The rest rests on this: without a change there would be no question to answer.
  ASSERT_TRUE(state.Graph.History.Changed());

  const std::string second = WriteNet("second.net");
  answers.expect(SaveChangesQuestion(QString::fromStdString(first)), SaveChangesCaption,
                 MB_YESNOCANCEL | MB_ICONQUESTION, IDCANCEL);
  // The drop counts as taken even though Cancel then keeps the old net: acceptance tells about the
  // file, not about the user's answer.
  EXPECT_TRUE(Drop(Editor(), {QString::fromStdString(second)}));
  // There is no opened net to wait for after Cancel, so the wait is for the question itself; the
  // events run next would show a net opened in spite of the answer.
  EXPECT_TRUE(WaitFor([&] { return answers.calls().size() == 1; }));
  QApplication::processEvents();
  EXPECT_EQ(state.CurrentFileName, first);
  EXPECT_TRUE(state.Graph.History.Changed());

  answers.expect(SaveChangesQuestion(QString::fromStdString(first)), SaveChangesCaption,
                 MB_YESNOCANCEL | MB_ICONQUESTION, IDNO);
  EXPECT_TRUE(Drop(Editor(), {QString::fromStdString(second)}));
  ASSERT_TRUE(Opened(second));
  EXPECT_TRUE(answers.allAsked());
  // The text is still the one from before the click, so No dropped the new marking.
  EXPECT_EQ(ReadText(first), "NET 2 1 1 0 p1 | p2 |");  // not saved
}

}  // namespace

}  // namespace zandorim
