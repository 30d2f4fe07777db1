/*
 * Opens help through WinHelp and checks which bundled page is shown as keys, links and toolbar
 * buttons are used. WinHelp takes an owner and a topic key, and a second call for the same owner
 * moves the existing window to the new page. The help window is a child of the owner's window and
 * goes with it. An unknown key raises a message box, which the fixture's scripted answerer has to
 * be told to expect beforehand.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>

#include "GuiTest.h"
#include "HelpWindow.h"
#include "ScriptedAnswerer.h"

namespace zandorim {

namespace {

class HelpWindowTest : public testing::Test {
 protected:
  // Declared before owner, so it is destroyed after owner and the help windows that are its
  // children.
  ScriptedAnswerer answers;
  QWidget owner;
};

TEST_F(HelpWindowTest, EveryTopicHasAPageBundledWithTheProgram) {
  for (const char* key : {"", "Commands", "Tool modes", "Rebuild dialog box", "File formats"}) {
    const QString page = HelpPageOf(QString::fromLatin1(key));
    ASSERT_FALSE(page.isEmpty()) << key;
    // QFile understands resource paths that begin with ":/" but not the URL form, so the three
    // letters of the scheme are cut off.
    QFile file(page.mid(3));  // "qrc:/help/..." as the resource path ":/help/..."
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << key;
    EXPECT_TRUE(file.readAll().contains("<h1>")) << key;
  }
  // Keys are matched with their letter case; a near miss gives no page at all.
  EXPECT_TRUE(HelpPageOf(QStringLiteral("rebuild dialog box")).isEmpty());
}

TEST_F(HelpWindowTest, OpensAtTheIndexAndAtAKeyInOneWindow) {
  HelpWindow* help = WinHelp(&owner, HelpIndexKey);
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->parentWidget(), &owner);
  // Although it has a parent, it must be a window of its own and not a widget drawn inside the
  // owner.
  EXPECT_TRUE(help->isWindow());
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(help->Browser().toPlainText().contains(QStringLiteral("Rebuild dialog box")));
  EXPECT_EQ(WinHelp(&owner, QStringLiteral("Rebuild dialog box")), help);
  EXPECT_EQ(help->CurrentPage(), "qrc:/help/rebuild-dialog.html");
  EXPECT_TRUE(help->Browser().toPlainText().contains(QStringLiteral("Step by step")));
  EXPECT_TRUE(answers.calls().empty());
}

TEST_F(HelpWindowTest, LinksLeadFromTheIndexToTheTopics) {
  HelpWindow* help = WinHelp(&owner, HelpIndexKey);
  ASSERT_TRUE(Activate(help));
  // Tab steps through the links only while the browser has the focus; elsewhere it would just move
  // the focus on.
  help->Browser().setFocus();
  QTest::keyClick(help->windowHandle(), Qt::Key_Tab);  // the first link: the commands
  QTest::keyClick(help->windowHandle(), Qt::Key_Return);
  EXPECT_EQ(help->CurrentPage(), "qrc:/help/commands.html");
  EXPECT_TRUE(help->Browser().toPlainText().contains(QStringLiteral("Are you really want to quit?")));
}

TEST_F(HelpWindowTest, AnUnknownKeySaysSoAndShowsTheIndex) {
  // Must come before WinHelp, which asks the box during the call.
  answers.expect(QStringLiteral("No help topic for \"Nothing\""), QStringLiteral("Help"), MB_OK | MB_ICONEXCLAMATION);
  HelpWindow* help = WinHelp(&owner, QStringLiteral("Nothing"));
  EXPECT_TRUE(answers.allAsked());
  EXPECT_EQ(help->CurrentPage(), "qrc:/help/index.html");
}

TEST_F(HelpWindowTest, TheToolbarAndKeysGoBackForwardAndToTheContentsAndEscapeCloses) {
  HelpWindow* help = WinHelp(&owner, HelpIndexKey);
  ASSERT_TRUE(Activate(help));
  // Turns null when the window is deleted, which a plain pointer could not show.
  QPointer<HelpWindow> alive = help;
  auto* tools = help->findChild<QToolBar*>();
  ASSERT_NE(tools, nullptr);
  auto click = [&](const char* name) {
    QWidget* button = tools->widgetForAction(help->findChild<QAction*>(name));
    ASSERT_NE(button, nullptr) << name;
    // The event goes to the top-level window, so the button's centre is converted to that window's
    // coordinates.
    QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, button->mapTo(help, button->rect().center()));
  };
  EXPECT_FALSE(help->findChild<QAction*>("Back")->isEnabled());
  help->Browser().setFocus();
  QTest::keyClick(help->windowHandle(), Qt::Key_Tab);  // the first link: the commands
  QTest::keyClick(help->windowHandle(), Qt::Key_Return);
  ASSERT_EQ(help->CurrentPage(), "qrc:/help/commands.html");
  click("Back");
  EXPECT_EQ(help->CurrentPage(), "qrc:/help/index.html");
  click("Forward");
  EXPECT_EQ(help->CurrentPage(), "qrc:/help/commands.html");
  QTest::keyClick(help->windowHandle(), Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(help->CurrentPage(), "qrc:/help/index.html");
  QTest::keyClick(help->windowHandle(), Qt::Key_Right, Qt::AltModifier);
  // Back on a topic page, so that the next key has somewhere to return from; Contents is then
  // pressed while the index is already shown and must stay there.
  EXPECT_EQ(help->CurrentPage(), "qrc:/help/commands.html");
  QTest::keyClick(help->windowHandle(), Qt::Key_Home, Qt::AltModifier);
  EXPECT_EQ(help->CurrentPage(), "qrc:/help/index.html");
  click("Contents");
  EXPECT_EQ(help->CurrentPage(), "qrc:/help/index.html");
  QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
  // Deletion may wait for the event loop, so it is not checked at once.
  EXPECT_TRUE(WaitFor([&] { return alive.isNull(); }));
}

TEST_F(HelpWindowTest, HelpAskedInADialogBelongsToTheDialog) {
  // So that it can be read while the dialog is modal, and goes with it.
  QDialog dialog(&owner);
  QWidget button(&dialog);
  // Asked from a child widget, help must attach to the nearest enclosing window: the dialog,
  // neither the button nor the dialog's own owner.
  HelpWindow* help = WinHelp(&button, QStringLiteral("Rebuild dialog box"));
  EXPECT_EQ(help->parentWidget(), &dialog);
}

}  // namespace

}  // namespace zandorim
