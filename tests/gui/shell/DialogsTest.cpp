// Get Info, About and the help index.

#include "ShellFixture.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

#include "About.h"
#include "HelpWindow.h"
#include "SInfoDialog.h"
#include "ZanAcc.h"

namespace zandorim {

namespace {

// Checks the modal dialogs and the help window by opening them as a user would, from menu items
// and keys. Triggering a modal dialog blocks until it closes, so each test first hands WhenModal a
// callback that inspects the dialog and then dismisses it. SInfoValues is also tested on its own,
// with a chosen state and memory size. The help tests compare the page address and look for a
// phrase in the rendered text.
class DialogsTest : public ShellTest {
 protected:
  // Runs Get Info through its menu item and returns the five values it showed.
  std::vector<QString> GetInfoValues() {
    // The values are filled in by the callback. If another dialog appeared the vector stays empty,
    // which is why callers assert its size before indexing.
    std::vector<QString> values;
    WhenModal([&](QWidget* modal) {
      auto* dialog = dynamic_cast<SInfoDialog*>(modal);
      if (dialog) {
        EXPECT_EQ(dialog->windowTitle(), "System Information");
        EXPECT_EQ(dialog->parentWidget(), main.get());
        // The order of the ids fixes the order of the result: directory, file name, positions,
        // transitions, memory.
        for (int id : {121, 232, 343, 454, 565}) values.push_back(dialog->Value(id));
      }
      // Sent outside the if, so that a dialog of the wrong type is dismissed too and trigger() can
      // return.
      QTest::keyClick(modal->windowHandle(), Qt::Key_Return);  // OK, the default button
    });
    main->MenuItem(CmGetInfo)->trigger();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    return values;
  }
};

TEST_F(DialogsTest, GetInfoBeforeAnyNetShowsUntitledAndNoVertices) {
  const std::vector<QString> values = GetInfoValues();
  ASSERT_EQ(values.size(), 5u);
  EXPECT_EQ(values[0], QDir::currentPath());
  EXPECT_EQ(values[1], "<untitled>");
  EXPECT_EQ(values[2], "0");
  EXPECT_EQ(values[3], "0");
  EXPECT_TRUE(values[4].endsWith("  Kbytes"));
  bool number = false;
  // The suffix "  Kbytes" is 8 characters long with its two spaces; chopping it must leave a plain
  // positive number.
  EXPECT_GT(values[4].chopped(8).toULongLong(&number), 0u);
  EXPECT_TRUE(number);
}

TEST_F(DialogsTest, GetInfoShowsTheOpenFilesNameAndItsCounts) {
  // The net declares 3 places and 2 transitions, two different counts, so swapped fields would be
  // noticed. The name is shown without its directory and in its original case.
  OpenWithF3(WriteNet("DEMO.NET", "NET 3 2 1 0 0 p1 | p2 | p2 | p1 p3 |"));
  const std::vector<QString> values = GetInfoValues();
  ASSERT_EQ(values.size(), 5u);
  EXPECT_EQ(values[1], "DEMO.NET");
  EXPECT_EQ(values[2], "3");
  EXPECT_EQ(values[3], "2");
}

TEST(SInfoValues, CountsOnlyAnExistingNetAndMemoryInWholeKilobytes) {
  ZanState state;
  state.CurrentFileName = "/nets/demo.net";
  state.Graph.StartNewNet();  // an empty structure, no vertex yet
  // The structure holds 4 places while NetExists is still false, so Positions must read 0 until
  // the flag is set.
  state.Graph.CurrentNet->PlaceCount = 4;
  // 3 * 1024 - 1 is 3071 bytes, which gives 2 whole kilobytes: the size is rounded down.
  SystemInformation info = SInfoValues(state, "/work", 3 * 1024 - 1);
  EXPECT_EQ(info.CurrentDirectory, "/work");
  EXPECT_EQ(info.CurrentFile, "demo.net");
  EXPECT_EQ(info.Positions, "0");
  EXPECT_EQ(info.Memory, "2  Kbytes");
  state.Graph.NetExists = true;
  // The cast comes before the shift because 5 << 30 doesn't fit in 32 bits. The 5368709120 bytes
  // divided by 1024 give 5242880.
  info = SInfoValues(state, "/work", uint64_t(5) << 30);
  EXPECT_EQ(info.Positions, "4");
  EXPECT_EQ(info.Transitions, "0");
  EXPECT_EQ(info.Memory, "5242880  Kbytes");
}

TEST_F(DialogsTest, AboutShowsOurPictureAndEndsWithOk) {
  bool checked = false;
  WhenModal([&](QWidget* modal) {
    EXPECT_EQ(modal->windowTitle(), "About ZANDORIM");
    auto* picture = modal->findChild<QPushButton*>("101");
    EXPECT_NE(picture, nullptr);
    if (picture) {
      EXPECT_FALSE(picture->icon().isNull());
      EXPECT_EQ(picture->iconSize(), QSize(200, 204));
    }
    // Shows afterwards that the callback ran at all. It is set before the assertion below, which
    // on failure leaves only the lambda and not the test.
    checked = true;
    auto* ok = modal->findChild<QPushButton*>("1");
    ASSERT_NE(ok, nullptr);
    // The click goes to the dialog's window, so the centre of the button has to be mapped into the
    // dialog's coordinates.
    QTest::mouseClick(ok->window()->windowHandle(), Qt::LeftButton, {}, ok->mapTo(modal, ok->rect().center()));
  });
  main->MenuItem(CmAbout)->trigger();
  EXPECT_TRUE(checked);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(DialogsTest, F1OpensTheHelpIndexFromAnyWindow) {
  Key(Qt::Key_F4);
  QWidget* editor = state.WindowTable[NetEditorNumber];
  ASSERT_TRUE(Activate(editor));
  // The key is sent to the editor's window, not to the main one, yet the help window is found as a
  // child of the main window.
  QTest::keyClick(editor->windowHandle(), Qt::Key_F1);
  auto* help = main->findChild<HelpWindow*>();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->CurrentPage(), "qrc:/help/index.html");
  EXPECT_TRUE(help->Browser().toPlainText().contains("ZANDORIM Help Index"));
}

// One Help menu item: the suffix of the test name, the command, the page it must load, and a
// phrase that must appear in that page's text.
struct HelpItemCase {
  const char* name;
  int command;
  const char* page;
  const char* says;
};

class HelpItemTest : public DialogsTest, public testing::WithParamInterface<HelpItemCase> {};

TEST_P(HelpItemTest, HelpMenuItemOpensItsPage) {
  Key(Qt::Key_H, Qt::AltModifier);
  QMenu* help = main->MenuPopup(4);
  ASSERT_TRUE(help->isVisible());
  QAction* item = main->MenuItem(GetParam().command);
  ASSERT_TRUE(item->isEnabled());
  // A real click at the item's place in the open popup, rather than trigger(), so the visible menu
  // is tested as well.
  QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, help->actionGeometry(item).center());
  HelpWindow* window = nullptr;
  // The predicate also stores the window it finds, so the pointer is valid once the wait succeeds.
  ASSERT_TRUE(WaitFor([&] { return (window = main->findChild<HelpWindow*>()) != nullptr; }));
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->CurrentPage(), QString::fromLatin1(GetParam().page));
  EXPECT_TRUE(window->Browser().toPlainText().contains(QString::fromUtf8(GetParam().says)));
  EXPECT_TRUE(answers.calls().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Pages, HelpItemTest,
    testing::Values(HelpItemCase{"Keyboard", CmKeyboard, "qrc:/help/keyboard.html", "Ctrl+Shift+Z"},
                    HelpItemCase{"Commands", CmCommands, "qrc:/help/commands.html", "Are you really want to quit?"},
                    HelpItemCase{"Procedures", CmProcedures, "qrc:/help/procedures.html", "Drawing a new net"},
                    HelpItemCase{"UsingHelp", CmUsingHelp, "qrc:/help/using-help.html", "Alt+Left"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogsTest, TheKeyboardPageNamesEveryKeyOfTheAcceleratorTable) {
  HelpWindow* help = WinHelp(main.get(), QStringLiteral("Keyboard"));
  const QString text = help->Browser().toPlainText();
  // Walks the accelerator table itself, so a key added there without a mention on the page fails
  // this test. The editor's own keys are listed by hand below.
  for (const ZanAccelerator& key : ZanAcc) EXPECT_TRUE(text.contains(QString::fromLatin1(key.Key))) << key.Key;
  for (const char* editorKey : {"Ctrl+Z", "Ctrl+Y", "Ctrl+Shift+Z"}) EXPECT_TRUE(text.contains(editorKey)) << editorKey;
}

}  // namespace

}  // namespace zandorim
