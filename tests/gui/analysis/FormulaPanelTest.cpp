// The formulas of Tools, Reach. Analysis as a person uses them: typed and checked with keys
// and clicks, listed with their verdicts, mistakes reported without a verdict, a check
// stopped, the hints on the status line, and a counterexample played in the editor.

#include "ShellFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "FormulaPanel.h"
#include "GeneratedNets.h"
#include "PNDskWindow.h"
#include "ReachAnalysisWindow.h"
#include "StatusHintTable.h"
#include "ZanAcc.h"

namespace zandorim {

namespace {

// Two processes (idle p1, p3; critical p2, p4) share the semaphore p5.
constexpr const char* kMutex = "NET 5 4  1 0 1 0 1 p1 p5 | p2 | p2 | p1 p5 | p3 p5 | p4 | p4 | p3 p5 |";

class FormulaPanelTest : public ShellTest {
 protected:
  FormulaPanelTest() : ShellTest(Windows::Program) {}

  // The net opened, its analysis window open and done, and the window active.
  FormulaPanel* Open(const std::string& netText, bool waitForTheReport = true) {
    OpenWithF3(WriteNet("net.net", netText));
    main->Command(CmReachAnalysis);
    window = dynamic_cast<ReachAnalysisWindow*>(state.WindowTable[ReachAnalysisNumber].data());
    if (!window) return nullptr;
    if (waitForTheReport && !WaitFor([&] { return !window->Running(); }, 60000)) return nullptr;
    if (!Activate(window)) return nullptr;
    return window->Formulas();
  }
  QWindow* Window() const { return window->windowHandle(); }
  // Alt+O to the field, the old text selected and replaced, and Enter.
  void TypeAndEnter(FormulaPanel* panel, const QString& text, bool byEnter = true) {
    QTest::keyClick(Window(), Qt::Key_O, Qt::AltModifier);
    ASSERT_TRUE(WaitFor([&] { return panel->Field()->hasFocus(); }));
    QTest::keyClick(Window(), Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : text) QTest::keyClick(Window(), c.toLatin1());
    if (byEnter) QTest::keyClick(Window(), Qt::Key_Return);
    else QTest::keyClick(Window(), Qt::Key_K, Qt::AltModifier);
  }
  // Alt+K clicks the button a moment later, as a mnemonic does; Enter checks at once.
  static bool Checked(FormulaPanel* panel) {
    return WaitFor([&] { return !panel->Checking(); }, 60000);
  }
  QString Hint() const {
    const std::optional<int> row = main->StatusLine().ShownRow();
    return row ? QString::fromUtf8(StatusHintTable[*row].Text) : QString();
  }
  PNDskWindow* Editor() const { return qobject_cast<PNDskWindow*>(state.WindowTable[NetEditorNumber].data()); }

  ReachAnalysisWindow* window = nullptr;
};

TEST_F(FormulaPanelTest, ListsEachFormulaCheckedAndPlaysTheCounterexampleInTheEditor) {
  FormulaPanel* panel = Open(kMutex);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->Syntax()->text().startsWith("CTL: AG p, EF p"));
  TypeAndEnter(panel, "AG !(p2 >= 1 & p4 >= 1)");
  EXPECT_EQ(Hint(), "  Type a CTL or LTL formula, such as AG (p1 + p2 <= 1) or G F fireable(t1)");
  ASSERT_TRUE(Checked(panel));
  ASSERT_EQ(panel->List()->count(), 1);
  EXPECT_EQ(panel->List()->item(0)->text(), "TRUE  CTL  AG !(p2 >= 1 & p4 >= 1)");
  EXPECT_FALSE(panel->PlayButton()->isEnabled());  // nothing to show

  TypeAndEnter(panel, "G (fireable(t1) -> F p2 >= 1)", false);
  ASSERT_TRUE(WaitFor([&] { return panel->List()->count() == 2; }, 60000)) << panel->Message().toStdString();
  EXPECT_EQ(panel->List()->item(1)->text(),
            "FALSE  LTL  G (fireable(t1) -> F p2 >= 1)\n    Counterexample: t1 t2 t3, then for ever: t4 t3");
  EXPECT_EQ(panel->Message(), "");
  ASSERT_TRUE(panel->PlayButton()->isEnabled());

  // Back on the first, Play grays; on the second, Alt+P plays the prefix and the cycle once.
  QListWidget* list = panel->List();
  QTest::mouseClick(Window(), Qt::LeftButton, {}, list->viewport()->mapTo(window, list->visualItemRect(list->item(0)).center()));
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_FALSE(panel->PlayButton()->isEnabled());
  EXPECT_EQ(Hint(), "  The formulas checked, with their verdicts and firing sequences");
  QTest::keyClick(Window(), Qt::Key_Down);
  ASSERT_TRUE(panel->PlayButton()->isEnabled());
  QTest::keyClick(Window(), Qt::Key_P, Qt::AltModifier);
  ASSERT_TRUE(WaitFor([&] { return state.ToolMode == ModeFire; }));
  ASSERT_NE(Editor(), nullptr);
  ASSERT_NE(Editor()->Fire()->Game(), nullptr);
  ASSERT_TRUE(WaitFor([&] { return !Editor()->Fire()->PlaysPath(); }));
  EXPECT_EQ(Editor()->Fire()->Game()->HistoryText(), "t1 t2 t3 t4 t3");
  EXPECT_TRUE(answers.calls().empty());
}

TEST_F(FormulaPanelTest, AMistakeIsReportedAndNothingIsChecked) {
  FormulaPanel* panel = Open(kMutex);
  ASSERT_NE(panel, nullptr);
  const std::pair<const char*, const char*> mistakes[] = {
      {"AG p9 <= 1", "column 4: the net has no place p9 (it has p1 to p5)"},
      {"AG (p1 + p2 <=", "column 15: a place or a number was expected, found the end"},
      {"E G p1 >= 1 & F p2 >= 1",
       "the formula is neither CTL (each temporal operator right under A or E) nor LTL (one A or E over temporal "
       "operators without quantifiers)"}};
  for (const auto& [text, message] : mistakes) {
    TypeAndEnter(panel, text);
    EXPECT_FALSE(panel->Checking());
    EXPECT_EQ(panel->Message(), message);
  }
  EXPECT_EQ(panel->List()->count(), 0);
}

TEST_F(FormulaPanelTest, StopEndsACheckWithoutAnAnswer) {
  FormulaPanel* panel = Open(PhilosophersNetText(15), false);
  ASSERT_NE(panel, nullptr);
  window->StopButton()->click();  // the report first, then the formula
  ASSERT_TRUE(WaitFor([&] { return !window->Running(); }, 60000));
  EXPECT_FALSE(window->StopButton()->isEnabled());
  TypeAndEnter(panel, "AG p1 >= 0");  // true, and only the whole graph shows it
  ASSERT_TRUE(panel->Checking());
  EXPECT_TRUE(window->StopButton()->isEnabled());
  QPushButton* stop = window->StopButton();
  QTest::mouseClick(Window(), Qt::LeftButton, {}, stop->mapTo(window, stop->rect().center()));
  ASSERT_TRUE(Checked(panel));
  EXPECT_EQ(panel->Message(), "Not decided: the check was stopped");
  EXPECT_EQ(panel->List()->count(), 0);
  EXPECT_FALSE(window->StopButton()->isEnabled());
  EXPECT_TRUE(panel->CheckButton()->isEnabled());
}

TEST_F(FormulaPanelTest, ItsKeysCollideWithNoneOfTheProgram) {
  FormulaPanel* panel = Open(kMutex);
  ASSERT_NE(panel, nullptr);
  QList<QKeySequence> taken;
  for (const ZanAccelerator& accelerator : ZanAcc)
    taken << QKeySequence(QString::fromUtf8(accelerator.Key), QKeySequence::PortableText);
  for (QPushButton* button : {window->StopButton(), window->CopyButton()}) taken << button->shortcut();
  const QList<QKeySequence> own = {panel->CheckButton()->shortcut(), panel->PlayButton()->shortcut(),
                                   QKeySequence(Qt::ALT | Qt::Key_O)};
  for (const QKeySequence& key : own) {
    EXPECT_FALSE(key.isEmpty());
    EXPECT_FALSE(taken.contains(key)) << key.toString().toStdString();
  }
  EXPECT_NE(own[0], own[1]);
  EXPECT_NE(own[0], own[2]);
  EXPECT_NE(own[1], own[2]);
}

}  // namespace

}  // namespace zandorim
