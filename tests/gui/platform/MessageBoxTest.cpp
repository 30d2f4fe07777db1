#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "GuiTest.h"
#include "MessageBox.h"
#include "ScriptedAnswerer.h"

namespace {

// The production box: its text, caption and buttons, and the answer numbers it returns.
struct BoxCase {
  const char* Name;
  int Style;
  QMessageBox::StandardButton Press;
  int Answer;
};

class MessageBoxTest : public testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxTest, ShowsTheTextAndCaptionAndReturnsTheOldAnswerNumber) {
  const BoxCase& c = GetParam();
  QWidget owner;
  bool seen = false;
  WhenModal([&](QWidget* modal) {
    auto* box = dynamic_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    seen = true;
    EXPECT_EQ(box->text(), "Are you really want to quit?");
    EXPECT_EQ(box->windowTitle(), "Stop");
    EXPECT_EQ(box->parentWidget(), &owner);
    EXPECT_TRUE(HasDialogDecorationsOnly(box));
    const bool yesNo = (c.Style & 0x0F) != MB_OK;
    EXPECT_EQ(box->button(QMessageBox::Yes) != nullptr, yesNo);
    EXPECT_EQ(box->button(QMessageBox::No) != nullptr, yesNo);
    EXPECT_EQ(box->button(QMessageBox::Cancel) != nullptr, (c.Style & 0x0F) == MB_YESNOCANCEL);
    EXPECT_EQ(box->button(QMessageBox::Ok) != nullptr, !yesNo);
    box->button(c.Press)->click();
  });
  EXPECT_EQ(MessageBox(&owner, "Are you really want to quit?", "Stop", c.Style), c.Answer);
  EXPECT_TRUE(seen);
}

INSTANTIATE_TEST_SUITE_P(Styles, MessageBoxTest,
                         testing::Values(BoxCase{"QuestionYes", MB_YESNO | MB_ICONSTOP, QMessageBox::Yes, IDYES},
                                         BoxCase{"QuestionNo", MB_YESNO | MB_ICONSTOP, QMessageBox::No, IDNO},
                                         BoxCase{"BuildBreakNo", MB_YESNO | MB_ICONEXCLAMATION, QMessageBox::No, IDNO},
                                         BoxCase{"Failure", MB_OK | MB_ICONEXCLAMATION, QMessageBox::Ok, IDOK},
                                         BoxCase{"ChangesYes", MB_YESNOCANCEL | MB_ICONQUESTION, QMessageBox::Yes, IDYES},
                                         BoxCase{"ChangesNo", MB_YESNOCANCEL | MB_ICONQUESTION, QMessageBox::No, IDNO},
                                         BoxCase{"ChangesCancel", MB_YESNOCANCEL | MB_ICONQUESTION,
                                                 QMessageBox::Cancel, IDCANCEL}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ScriptedAnswerer, AnswersAsToldAndRecordsWhatWasNotExpected) {
  ScriptedAnswerer answers;
  answers.expect("Break on level 1.", "Reach. Graph", 0x34, IDYES);
  EXPECT_EQ(MessageBox(nullptr, "Break on level 1.", "Reach. Graph", 0x34), IDYES);
  EXPECT_TRUE(answers.allAsked());
  EXPECT_EQ(MessageBox(nullptr, "Unexpected", "Stop", 0x14), IDNO);
  EXPECT_EQ(MessageBox(nullptr, "Unexpected", "Error", 0x30), IDOK);
  EXPECT_EQ(MessageBox(nullptr, "Unexpected", "ZANDORIM", 0x23), IDCANCEL);
  EXPECT_FALSE(answers.allAsked());
  ASSERT_EQ(answers.calls().size(), 4u);
  EXPECT_EQ(answers.calls()[1], (ScriptedAnswerer::Call{"Unexpected", "Stop", 0x14}));
}

}  // namespace
