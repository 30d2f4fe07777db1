// Save, Save As and the question before changed work is dropped, as a user meets them: a net
// drawn with clicks in the real editor, keys on the main window, the save dialog and every
// question answered by script.

#include "ShellFixture.h"

#include <QCloseEvent>
#include <QToolButton>
#include <filesystem>
#include <optional>

#include "FilePermissions.h"
#include "PNDskWindow.h"
#include "SaveCommands.h"
#include "analytic/AnalyticText.h"
#include "editor/NetLoader.h"
#include "editor/PairStamp.h"
#include "editor/PictureFile.h"
#include "net/NetFile.h"

namespace zandorim {

namespace {

namespace fs = std::filesystem;

constexpr int ChangesStyle = MB_YESNOCANCEL | MB_ICONQUESTION;
constexpr int ReplaceStyle = MB_YESNO | MB_ICONEXCLAMATION;
const QString Untitled = QStringLiteral("<untitled>");

class SaveTest : public ShellTest {
 protected:
  SaveTest() : ShellTest(Windows::Program) {}

  PNDskWindow* Editor() const { return qobject_cast<PNDskWindow*>(state.WindowTable[NetEditorNumber].data()); }
  void ClickCanvas(QPoint client, Qt::MouseButton button = Qt::LeftButton) {
    PNDskWindow* editor = Editor();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    QTest::mouseClick(editor->windowHandle(), button, {}, editor->Canvas()->viewport()->mapTo(editor, client));
  }
  void Tool(int button) {
    QToolButton* b = Editor()->Toolbar()->Button(button);
    QTest::mouseClick(Editor()->windowHandle(), Qt::LeftButton, {}, b->mapTo(Editor(), b->rect().center()));
  }
  // F4, then p1 with a token, t1 turned once, p2, and the edges p1 -> t1 -> p2, by clicks.
  void DrawNet() {
    Key(Qt::Key_F4);
    ASSERT_NE(Editor(), nullptr);
    ClickCanvas({100, 100});
    ClickCanvas({100, 220});
    Tool(1);
    ClickCanvas({300, 100});
    ClickCanvas({300, 100}, Qt::RightButton);
    Tool(2);
    ClickCanvas({100, 100});
    ClickCanvas({300, 100});
    Tool(3);
    ClickCanvas({300, 100});
    ClickCanvas({100, 220});
    Tool(4);
    ClickCanvas({100, 100});
    ASSERT_EQ(state.Graph.GraphElements->size(), 5u);
    ASSERT_TRUE(state.Graph.History.Changed());
  }
  // Save As under the path through Shift+F2 and the scripted dialog.
  void SaveAs(const std::string& path) {
    chooser->choose(QString::fromStdString(path));
    Key(Qt::Key_F2, Qt::ShiftModifier);
  }
  std::string NetText() const { return FormatNetText(*state.Graph.CurrentNet); }
  QString Name(const std::string& path) const { return QString::fromStdString(path); }
  void ExpectChangesQuestion(const QString& name, int answer) {
    answers.expect(SaveChangesQuestion(name), SaveChangesCaption, ChangesStyle, answer);
  }
  // The file holds the net and the picture of the editor now.
  void ExpectSaved(const std::string& path) {
    const zandorim::PairBytes pair = zandorim::EncodePair(*state.Graph.CurrentNet, *state.Graph.GraphElements);
    EXPECT_EQ(ReadText(path), pair.Net);
    EXPECT_EQ(ReadBytes(PictureFileName(path)), pair.Picture);
  }
};

TEST_F(SaveTest, SaveAsWritesTheNetAndItsPictureAndTheNetGoesByTheNewName) {
  DrawNet();
  EXPECT_EQ(Editor()->windowTitle(), "*New <untitled>");
  EXPECT_TRUE(main->IsMenuItemEnabled(CmSave));
  EXPECT_TRUE(main->IsMenuItemEnabled(CmSaveAs));
  const std::string path = dir.File("drawn.net");
  SaveAs(path);

  ASSERT_EQ(chooser->saveRequests().size(), 1u);
  EXPECT_EQ(chooser->saveRequests()[0], (OpenFileRequest{"Save File As", "NET files (*.NET)", "net", "*.net"}));
  ExpectSaved(path);
  EXPECT_EQ(zandorim::WithoutPairStamp(ReadText(path)), "NET\n2 1\n1 0\np1 | p2 |\n");
  EXPECT_EQ(state.CurrentFileName, path);
  EXPECT_EQ(Editor()->windowTitle(), Name("View/Edit  " + path));
  EXPECT_FALSE(state.Graph.History.Changed());
  EXPECT_FALSE(state.GraphBuilt);
  EXPECT_FALSE(main->IsMenuItemEnabled(CmViewReachGraph));
  EXPECT_TRUE(answers.calls().empty());

  // Open gives back the same net and picture.
  const std::string drawnText = NetText();
  const TPointArray drawnPicture = *state.Graph.GraphElements;
  OpenWithF3(path);
  EXPECT_EQ(NetText(), drawnText);
  EXPECT_EQ(*state.Graph.GraphElements, drawnPicture);
  EXPECT_EQ(Editor()->windowTitle(), Name("View/Edit  " + path));
}

struct SaveKeyCase {
  const char* name;
  Qt::KeyboardModifiers modifiers;
};

class SaveKeyTest : public SaveTest, public testing::WithParamInterface<SaveKeyCase> {};

TEST_P(SaveKeyTest, AnUntitledNetIsNamedInTheSaveDialog) {
  DrawNet();
  chooser->choose(QString::fromStdString(dir.File("keyed.net")));
  Key(Qt::Key_F2, GetParam().modifiers);
  EXPECT_EQ(chooser->saveRequests().size(), 1u);
  ExpectSaved(dir.File("keyed.net"));
  EXPECT_FALSE(state.Graph.History.Changed());
}

INSTANTIATE_TEST_SUITE_P(Keys, SaveKeyTest,
                         testing::Values(SaveKeyCase{"F2", Qt::NoModifier}, SaveKeyCase{"ShiftF2", Qt::ShiftModifier},
                                         SaveKeyCase{"CtrlF2", Qt::ControlModifier}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveTest, SaveWritesANamedNetInPlaceAndASecondSaveTheSameBytes) {
  const std::string path = WriteNet("named.net", "NET 2 1 1 0 p1 | p2 |");
  OpenWithF3(path);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Editor()->windowTitle(), Name("View/Edit  " + path));
  Tool(4);
  ClickCanvas({60, 60});  // p1: 1 -> 2 tokens
  EXPECT_EQ(Editor()->windowTitle(), Name("*View/Edit  " + path));
  Key(Qt::Key_F2);
  EXPECT_TRUE(chooser->saveRequests().empty());
  EXPECT_EQ(zandorim::WithoutPairStamp(ReadText(path)), "NET\n2 1\n2 0\np1 | p2 |\n");
  ExpectSaved(path);
  EXPECT_EQ(Editor()->windowTitle(), Name("View/Edit  " + path));

  const std::vector<uint8_t> firstNet = ReadBytes(path), firstPicture = ReadBytes(PictureFileName(path));
  Key(Qt::Key_F2);
  EXPECT_EQ(ReadBytes(path), firstNet);
  EXPECT_EQ(ReadBytes(PictureFileName(path)), firstPicture);
  EXPECT_TRUE(answers.calls().empty());
}

TEST_F(SaveTest, ReplacingAFileIsAskedFirstAndNoGoesBackToTheDialog) {
  const std::string path = WriteNet("old.net", "NET 1 0 0");
  const std::vector<uint8_t> oldPicture = ReadBytes(PictureFileName(path));
  DrawNet();
  answers.expect(ReplaceQuestion(Name(path)), SaveAsTitle, ReplaceStyle, IDNO);
  answers.expect(ReplaceQuestion(Name(path)), SaveAsTitle, ReplaceStyle, IDNO);
  chooser->choose(Name(path));
  chooser->choose(Name(path));
  chooser->choose(std::nullopt);  // then the dialog is cancelled
  Key(Qt::Key_F2, Qt::ShiftModifier);
  EXPECT_TRUE(answers.allAsked());
  EXPECT_EQ(chooser->saveRequests().size(), 3u);
  EXPECT_EQ(ReadText(path), "NET 1 0 0");
  EXPECT_EQ(ReadBytes(PictureFileName(path)), oldPicture);
  EXPECT_EQ(state.CurrentFileName, "<untitled>");
  EXPECT_TRUE(state.Graph.History.Changed());

  // A picture alone beside the name counts as well; Yes replaces.
  fs::remove(path);
  answers.expect(ReplaceQuestion(Name(path)), SaveAsTitle, ReplaceStyle, IDYES);
  SaveAs(path);
  EXPECT_TRUE(answers.allAsked());
  ExpectSaved(path);
}

TEST_F(SaveTest, AfterSaveAsTheWindowsAndTheGraphFollowTheNewName) {
  const std::string first = WriteNet("first.net");
  dir.Write("first.grp", "");
  OpenWithF3(first);
  ASSERT_TRUE(state.GraphBuilt);
  Key(Qt::Key_F7, Qt::ControlModifier);
  ASSERT_NE(state.WindowTable[AnalyticWindowNumber], nullptr);

  const std::string other = dir.File("other.net");
  SaveAs(other);
  EXPECT_EQ(state.CurrentFileName, other);
  EXPECT_FALSE(state.GraphBuilt);
  EXPECT_FALSE(main->IsMenuItemEnabled(CmViewReachGraph));
  EXPECT_FALSE(main->IsMenuItemEnabled(CmContinue));
  EXPECT_TRUE(main->IsMenuItemEnabled(CmRebuild));
  EXPECT_EQ(state.WindowTable[AnalyticWindowNumber]->windowTitle(), Name("Analytic : " + other));
  EXPECT_EQ(Editor()->windowTitle(), Name("View/Edit  " + other));

  dir.Write("built.grp", "");
  const std::string built = dir.File("built.net");
  SaveAs(built);
  EXPECT_TRUE(state.GraphBuilt);
  EXPECT_TRUE(main->IsMenuItemEnabled(CmViewReachGraph));
  EXPECT_TRUE(main->IsMenuItemEnabled(CmContinue));
  EXPECT_EQ(state.WindowTable[AnalyticWindowNumber]->windowTitle(), Name("Analytic : " + built));
  EXPECT_TRUE(answers.calls().empty());
}

// Open, Save As, Open: the same net structure and picture; a second save, the same bytes.
class RoundTripTest : public SaveTest, public testing::WithParamInterface<const char*> {};

TEST_P(RoundTripTest, OpenSaveAsOpenGivesTheSameNetAndPicture) {
  OpenWithF3(Example(GetParam()).string());
  ASSERT_TRUE(state.Graph.NetExists);
  const std::string analytic = WriteAnalyticText(*state.Graph.CurrentNet);
  const TPointArray picture = *state.Graph.GraphElements;
  const std::string copy = dir.File("copy.net");
  SaveAs(copy);
  const std::vector<uint8_t> firstNet = ReadBytes(copy), firstPicture = ReadBytes(PictureFileName(copy));
  OpenWithF3(copy);
  EXPECT_EQ(WriteAnalyticText(*state.Graph.CurrentNet), analytic);
  EXPECT_EQ(*state.Graph.GraphElements, picture);
  const std::string again = dir.File("again.net");
  SaveAs(again);
  EXPECT_EQ(ReadBytes(again), firstNet);
  EXPECT_EQ(ReadBytes(PictureFileName(again)), firstPicture);
  EXPECT_TRUE(answers.calls().empty());
}

INSTANTIATE_TEST_SUITE_P(Examples, RoundTripTest,
                         testing::Values("worked-example.net", "producer-consumer.net", "philosophers.net",
                                         "unbounded.net"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::erase(name, '-');
                           return name.substr(0, name.find('.'));
                         });

TEST_F(SaveTest, ANetDrawnInTheEditorComesBackWhole) {
  DrawNet();
  const std::string analytic = WriteAnalyticText(*state.Graph.CurrentNet);
  const TPointArray picture = *state.Graph.GraphElements;
  SaveAs(dir.File("drawn.net"));
  OpenWithF3(dir.File("drawn.net"));
  EXPECT_EQ(WriteAnalyticText(*state.Graph.CurrentNet), analytic);
  EXPECT_EQ(*state.Graph.GraphElements, picture);
}

// A save that fails: the message, the old files as they were, the net still changed.
struct FailureCase {
  const char* name;
  // Makes the condition in the folder; returns the name to save under.
  std::function<std::string(TempDir& dir)> prepare;
  bool asksToReplace;
  const char* says;  // after "The net was not saved.", with DIR for the folder
};

class SaveFailureTest : public SaveTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(SaveFailureTest, SaysSoAndLeavesTheOldFilesAndTheChangedNet) {
  DrawNet();
  const std::string path = GetParam().prepare(dir);
  const bool hadNet = fs::is_regular_file(path);
  const std::string oldNet = hadNet ? ReadText(path) : std::string();
  if (GetParam().asksToReplace) answers.expect(ReplaceQuestion(Name(path)), SaveAsTitle, ReplaceStyle, IDYES);
  const QString says = QString::fromLatin1(GetParam().says).replace("DIR", QString::fromStdString(dir.Path().string()));
  answers.expect("The net was not saved.\n" + says, "Error", MB_OK | MB_ICONEXCLAMATION);
  chooser->choose(Name(path));
  {
    ObeyFilePermissions asAnyUser;
    std::optional<FileSizeLimit> fullDisk;
    if (std::string(GetParam().name) == "FullDisk") fullDisk.emplace(50);  // more than the NET file with its stamp
    Key(Qt::Key_F2, Qt::ShiftModifier);
  }
  EXPECT_TRUE(answers.allAsked());
  if (hadNet) { EXPECT_EQ(ReadText(path), oldNet); }
  EXPECT_EQ(state.CurrentFileName, "<untitled>");
  EXPECT_TRUE(state.Graph.History.Changed());
  EXPECT_EQ(Editor()->windowTitle(), "*New <untitled>");
  // No temporary file stays behind; every folder may be removed again.
  for (const auto& entry : fs::recursive_directory_iterator(dir.Path())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all);
  }
}

const FailureCase kFailures[] = {
    {"ReadOnlyFolder",
     [](TempDir& dir) {
       fs::create_directory(dir.Path() / "locked");
       const std::string path = (dir.Path() / "locked" / "old.net").string();
       dir.Write("locked/old.net", "NET 1 0 0");
       dir.Write("locked/old.img", "old picture");
       fs::permissions(dir.Path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
       return path;
     },
     true, "cannot create DIR/locked/old.net: Permission denied"},
    {"NameIsAFolder",
     [](TempDir& dir) {
       fs::create_directory(dir.Path() / "folder.net");
       return (dir.Path() / "folder.net").string();
     },
     true, "DIR/folder.net is not a regular file"},
    {"FullDisk",
     [](TempDir& dir) {
       dir.Write("full.img", "old picture");
       return dir.Write("full.net", "NET 1 0 0");
     },
     true, "cannot write DIR/full.img: File too large"},
    {"MissingFolder", [](TempDir& dir) { return (dir.Path() / "gone" / "new.net").string(); }, false,
     "cannot create DIR/gone/new.net: No such file or directory"},
};

INSTANTIATE_TEST_SUITE_P(Conditions, SaveFailureTest, testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// The question before changed work is dropped, on every way out, with each answer.
enum class Way { New, Open, Exit, Close };

struct ChangesCase {
  const char* name;
  Way way;
  int answer;
};

class ChangesQuestionTest : public SaveTest, public testing::WithParamInterface<ChangesCase> {
 protected:
  // Takes the way out; whether it went on (the main window's close was accepted).
  bool TakeTheWay() {
    switch (GetParam().way) {
      case Way::New: Key(Qt::Key_F4); return true;
      case Way::Open: Key(Qt::Key_F3); return true;
      case Way::Exit: Key(Qt::Key_F4, Qt::AltModifier); return true;
      case Way::Close: {
        QCloseEvent close;
        QApplication::sendEvent(main.get(), &close);
        return close.isAccepted();
      }
    }
    return false;
  }
};

TEST_P(ChangesQuestionTest, AsksBeforeDroppingChangedWork) {
  const ChangesCase& c = GetParam();
  DrawNet();
  const std::string drawn = NetText();
  PNDskWindow* editor = Editor();
  ExpectChangesQuestion(Untitled, c.answer);
  const std::string saved = dir.File("saved.net");
  if (c.answer == IDYES) chooser->choose(Name(saved));
  const bool goesOn = c.answer != IDCANCEL;
  if (goesOn && c.way == Way::Open) chooser->choose(std::nullopt);  // the open dialog, cancelled
  if (goesOn && c.way == Way::Exit)
    answers.expect("Are you really want to quit?", "Stop", MB_YESNO | MB_ICONSTOP, IDNO);

  const bool accepted = TakeTheWay();
  EXPECT_TRUE(answers.allAsked());
  EXPECT_EQ(fs::exists(saved), c.answer == IDYES);
  if (c.answer == IDYES) { EXPECT_EQ(zandorim::WithoutPairStamp(ReadText(saved)), drawn); }
  if (c.way == Way::Close) { EXPECT_EQ(accepted, goesOn); }
  if (c.way == Way::Open) { EXPECT_EQ(chooser->requests().size(), goesOn ? 1u : 0u); }
  if (c.way == Way::New && goesOn) {
    EXPECT_NE(Editor(), editor);
    EXPECT_TRUE(state.Graph.GraphElements->empty());
  } else {
    EXPECT_EQ(Editor(), editor);
    EXPECT_EQ(NetText(), drawn);
    EXPECT_EQ(state.Graph.History.Changed(), c.answer != IDYES);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ChangesQuestionTest,
    testing::Values(ChangesCase{"NewYes", Way::New, IDYES}, ChangesCase{"NewNo", Way::New, IDNO},
                    ChangesCase{"NewCancel", Way::New, IDCANCEL}, ChangesCase{"OpenYes", Way::Open, IDYES},
                    ChangesCase{"OpenNo", Way::Open, IDNO}, ChangesCase{"OpenCancel", Way::Open, IDCANCEL},
                    ChangesCase{"ExitYes", Way::Exit, IDYES}, ChangesCase{"ExitNo", Way::Exit, IDNO},
                    ChangesCase{"ExitCancel", Way::Exit, IDCANCEL}, ChangesCase{"CloseYes", Way::Close, IDYES},
                    ChangesCase{"CloseNo", Way::Close, IDNO}, ChangesCase{"CloseCancel", Way::Close, IDCANCEL}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveTest, YesWhoseSaveIsCancelledDropsNothing) {
  DrawNet();
  ExpectChangesQuestion(Untitled, IDYES);
  chooser->choose(std::nullopt);
  Key(Qt::Key_F4);
  EXPECT_TRUE(answers.allAsked());
  EXPECT_EQ(state.Graph.GraphElements->size(), 5u);
  EXPECT_TRUE(state.Graph.History.Changed());
}

TEST_F(SaveTest, NothingIsAskedWhenNothingIsChanged) {
  // A new net before its first edit, a net just opened, a net just saved, and a net whose
  // edits were undone back to the saved state.
  Key(Qt::Key_F4);
  Key(Qt::Key_F4);
  OpenWithF3(WriteNet("opened.net"));
  Key(Qt::Key_F4);
  DrawNet();
  SaveAs(dir.File("saved.net"));
  Key(Qt::Key_F4);
  OpenWithF3(dir.File("saved.net"));
  Tool(4);
  ClickCanvas({100, 100});
  ClickCanvas({100, 100});
  EXPECT_EQ(Editor()->windowTitle().front(), '*');
  QTest::keyClick(Editor()->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(Editor()->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Editor()->windowTitle(), Name("View/Edit  " + dir.File("saved.net")));
  Key(Qt::Key_F4);
  EXPECT_TRUE(answers.calls().empty());
}

TEST_F(SaveTest, ANamedNetIsAskedAboutByItsName) {
  const std::string path = WriteNet("named.net");
  OpenWithF3(path);
  Tool(4);
  ClickCanvas({60, 60});
  ExpectChangesQuestion(Name(path), IDYES);
  Key(Qt::Key_F4);
  EXPECT_TRUE(answers.allAsked());
  EXPECT_TRUE(chooser->saveRequests().empty());  // saved under its name
  EXPECT_EQ(zandorim::WithoutPairStamp(ReadText(path)), "NET\n2 1\n2 0\np1 | p2 |\n");
}

// The end of the desktop session, through the calls the session manager offers: the question
// is asked only in the turn the manager gives, Cancel (or a save that did not happen) cancels
// the end, and the turn is released only when the session may end.
struct SessionCase {
  const char* name;
  bool changed;            // the net was drawn and not saved
  bool interactionGiven;   // what AllowsInteraction answers
  int answer;              // the answer to the question, 0: none expected
  bool saveDialogChooses;  // Yes: the save dialog names a file (else it is cancelled)
  const char* calls;       // the session manager's calls, in order
};

class SessionEndTest : public SaveTest, public testing::WithParamInterface<SessionCase> {
 protected:
  std::string calls;
  SessionEnd Session(bool interactionGiven) {
    return {[this, interactionGiven] {
              calls += "allows ";
              return interactionGiven;
            },
            [this] { calls += "release "; }, [this] { calls += "cancel "; }};
  }
};

TEST_P(SessionEndTest, AsksInItsTurnAndCancelsRatherThanLoseWork) {
  const SessionCase& c = GetParam();
  const std::string earlier = dir.File("earlier.net");
  DrawNet();
  if (!c.changed) SaveAs(earlier);
  const std::string drawn = NetText();
  const std::string saved = dir.File("saved.net");
  if (c.answer) ExpectChangesQuestion(Untitled, c.answer);
  if (c.answer == IDYES) chooser->choose(c.saveDialogChooses ? std::optional(Name(saved)) : std::nullopt);

  AnswerSessionEnd(*main, Session(c.interactionGiven));
  EXPECT_EQ(calls, c.calls);
  EXPECT_TRUE(answers.allAsked());
  const bool savedNow = c.answer == IDYES && c.saveDialogChooses;
  EXPECT_EQ(fs::exists(saved), savedNow);
  if (savedNow) { EXPECT_EQ(zandorim::WithoutPairStamp(ReadText(saved)), drawn); }
  EXPECT_EQ(state.Graph.History.Changed(), c.changed && !savedNow);
  EXPECT_EQ(NetText(), drawn);  // the net itself stays, whatever the session does
  EXPECT_EQ(fs::directory_iterator(dir.Path()) == fs::directory_iterator(), c.changed && !savedNow);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SessionEndTest,
    testing::Values(SessionCase{"Yes", true, true, IDYES, true, "allows release "},
                    SessionCase{"YesWhoseSaveIsCancelled", true, true, IDYES, false, "allows cancel "},
                    SessionCase{"No", true, true, IDNO, false, "allows release "},
                    SessionCase{"Cancel", true, true, IDCANCEL, false, "allows cancel "},
                    SessionCase{"NoTurnToAsk", true, false, 0, false, "allows cancel "},
                    SessionCase{"Unchanged", false, true, 0, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The session manager closes the windows once the session ends (a quit that closes every
// window): changes the user chose to drop are not asked about again, a later edit is.
TEST_F(SessionEndTest, TheCloseAfterNoAsksNoMoreUntilTheNextEdit) {
  const auto closeMain = [this] {
    QCloseEvent close;
    QApplication::sendEvent(main.get(), &close);
    return close.isAccepted();
  };
  DrawNet();
  ExpectChangesQuestion(Untitled, IDNO);
  AnswerSessionEnd(*main, Session(true));
  EXPECT_EQ(calls, "allows release ");
  EXPECT_TRUE(closeMain());
  EXPECT_TRUE(answers.allAsked());

  const std::string dropped = NetText();
  Tool(4);
  ClickCanvas({100, 100});  // one more token in p1: this change is asked about
  ASSERT_NE(NetText(), dropped);
  ExpectChangesQuestion(Untitled, IDCANCEL);
  EXPECT_FALSE(closeMain());
  EXPECT_TRUE(answers.allAsked());
}

}  // namespace

}  // namespace zandorim
