// Tools, Struct. Analysis as a person uses it: the item follows the net, the window reports
// the net's structure, and opened again after an edit it reports the edited net.

#include "ShellFixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include "EditorToolbar.h"
#include "PNDskWindow.h"
#include "StructAnalysisWindow.h"

namespace zandorim {

namespace {

class StructAnalysisWindowTest : public ShellTest {
 protected:
  StructAnalysisWindowTest() : ShellTest(Windows::Program) {}

  // Tools on the menu bar, then Struct. Analysis, by mouse clicks.
  StructAnalysisWindow* OpenFromTheMenu() {
    EXPECT_TRUE(Activate(main.get()));
    QMenuBar* bar = main->menuBar();
    QMenu* tools = main->MenuPopup(3);
    QTest::mouseClick(Handle(), Qt::LeftButton, {},
                      bar->mapTo(main.get(), bar->actionGeometry(tools->menuAction()).center()));
    if (!WaitFor([&] { return tools->isVisible(); })) return nullptr;
    QTest::mouseClick(tools->windowHandle(), Qt::LeftButton, {},
                      tools->actionGeometry(main->MenuItem(CmStructAnalysis)).center());
    return qobject_cast<StructAnalysisWindow*>(state.WindowTable[StructAnalysisNumber].data());
  }

  PNDskWindow* Editor() const { return qobject_cast<PNDskWindow*>(state.WindowTable[NetEditorNumber].data()); }
  void ClickCanvas(QPoint client) {
    ASSERT_TRUE(Activate(Editor()));
    QTest::mouseClick(Editor()->windowHandle(), Qt::LeftButton, {},
                      Editor()->Canvas()->viewport()->mapTo(Editor(), client));
  }
};

TEST_F(StructAnalysisWindowTest, IsGrayWithoutANetAndReportsTheNetOnceOneIsOpen) {
  EXPECT_FALSE(main->IsMenuItemEnabled(CmStructAnalysis));
  // Two processes (idle p1, p3; critical p2, p4) and the semaphore p5.
  const std::string path =
      WriteNet("mutex.net", "NET 5 4 1 0 1 0 1  p1 p5 | p2 |  p2 | p1 p5 |  p3 p5 | p4 |  p4 | p3 p5 |");
  OpenWithF3(path);
  EXPECT_TRUE(main->IsMenuItemEnabled(CmStructAnalysis));
  StructAnalysisWindow* window = OpenFromTheMenu();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), QString::fromStdString("Struct. Analysis : " + path));
  EXPECT_EQ(window->parentWidget(), main.get());
  EXPECT_EQ(window->pos(), WindowPositions[StructAnalysisNumber]);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  EXPECT_TRUE(StaysInFrontOf(window, main.get()));
  const QString report = window->ReportText();
  for (const char* line : {"  STATE_MACHINE         FALSE\n", "  LIVE                  TRUE\n",
                           "  p2 + p4 + p5 = 1\n", "  t1 + t2\n  t3 + t4\n",
                           "  {p2, p4, p5}  contains an initially marked trap\n"})
    EXPECT_TRUE(report.contains(line)) << line << "\nin\n" << report.toStdString();
  EXPECT_TRUE(answers.calls().empty());
}

TEST_F(StructAnalysisWindowTest, OpenedAgainAfterAnEditReportsTheEditedNet) {
  Key(Qt::Key_F4);  // a new net in the editor; a click in its canvas places p1
  ASSERT_NE(Editor(), nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Editor()));
  ClickCanvas({100, 100});
  ASSERT_TRUE(main->IsMenuItemEnabled(CmStructAnalysis));
  StructAnalysisWindow* first = OpenFromTheMenu();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->ReportText().contains("P-semiflows: 1 semiflow\n  p1 = 0\n")) << first->ReportText().toStdString();

  ClickCanvas({250, 100});  // a second place, p2
  QToolButton* marking = Editor()->Toolbar()->Button(4);
  QTest::mouseClick(Editor()->windowHandle(), Qt::LeftButton, {}, marking->mapTo(Editor(), marking->rect().center()));
  ClickCanvas({100, 100});  // p1 now holds a token
  StructAnalysisWindow* second = OpenFromTheMenu();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->ReportText().contains("P-semiflows: 2 semiflows\n  p1 = 1\n  p2 = 0\n"))
      << second->ReportText().toStdString();
  EXPECT_EQ(main->findChildren<StructAnalysisWindow*>().size(), 1);  // the first one was closed
}

}  // namespace

}  // namespace zandorim
