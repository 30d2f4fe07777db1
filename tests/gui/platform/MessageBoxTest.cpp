/*
 * Checks MessageBox with three kinds of answerer behind it. With none installed it shows a real
 * QMessageBox, whose button a WhenModal callback presses while the call blocks. With a
 * ScriptedAnswerer alive it is answered from a list of expected boxes, and otherwise the test
 * programs' own answerer replies and reports a failure. The tests of those failures wrap them in
 * EXPECT_NONFATAL_FAILURE, which passes when exactly one failure with the given text occurs.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "GuiTest.h"
#include "MessageBox.h"
#include "ScriptedAnswerer.h"

namespace zandorim {

namespace {

// The production box: its text, caption and buttons, and the answer numbers it returns.
struct BoxCase {
  const char* Name;
  int Style;
  QMessageBox::StandardButton Press;
  int Answer;
  QMessageBox::Icon Icon;
};

// The production box, not the test programs' answerer, for the length of a test.
class MessageBoxTest : public testing::TestWithParam<BoxCase> {
 protected:
  // Installing returns the answerer that was there before. The destructor must put it back, or
  // later tests would open real boxes and wait for a user.
  MessageBoxTest() : kept_(InstallMessageAnswerer(nullptr)) {}
  ~MessageBoxTest() override { InstallMessageAnswerer(kept_); }

 private:
  // Borrowed: it is put back, not deleted here.
  MessageAnswerer* kept_;
};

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
    EXPECT_EQ(box->icon(), c.Icon);
    // The low four bits of the style choose the buttons and the higher ones the icon.
    // MB_YESNOCANCEL with the question icon is 0x23, which leaves 3: Yes, No and Cancel. MB_OK
    // with the exclamation icon is 0x30, which leaves 0: Ok alone.
    const bool yesNo = (c.Style & 0x0F) != MB_OK;
    EXPECT_EQ(box->button(QMessageBox::Yes) != nullptr, yesNo);
    EXPECT_EQ(box->button(QMessageBox::No) != nullptr, yesNo);
    EXPECT_EQ(box->button(QMessageBox::Cancel) != nullptr, (c.Style & 0x0F) == MB_YESNOCANCEL);
    EXPECT_EQ(box->button(QMessageBox::Ok) != nullptr, !yesNo);
    // Ends the box; until then the MessageBox call below does not return.
    box->button(c.Press)->click();
  });
  EXPECT_EQ(MessageBox(&owner, "Are you really want to quit?", "Stop", c.Style), c.Answer);
  EXPECT_TRUE(seen);
}

// The last argument makes Name the end of the test's name, so names must differ and hold only
// letters, digits or underscores. Yes and No are tried with and without a Cancel button, since the
// answer number must not depend on which other buttons are there.
INSTANTIATE_TEST_SUITE_P(Styles, MessageBoxTest,
                         testing::Values(BoxCase{"QuestionYes", MB_YESNO | MB_ICONSTOP, QMessageBox::Yes, IDYES,
                                                 QMessageBox::Critical},
                                         BoxCase{"QuestionNo", MB_YESNO | MB_ICONSTOP, QMessageBox::No, IDNO,
                                                 QMessageBox::Critical},
                                         BoxCase{"BuildBreakNo", MB_YESNO | MB_ICONEXCLAMATION, QMessageBox::No, IDNO,
                                                 QMessageBox::Warning},
                                         BoxCase{"Failure", MB_OK | MB_ICONEXCLAMATION, QMessageBox::Ok, IDOK,
                                                 QMessageBox::Warning},
                                         BoxCase{"OfferYes", MB_YESNO | MB_ICONQUESTION, QMessageBox::Yes, IDYES,
                                                 QMessageBox::Question},
                                         BoxCase{"ChangesYes", MB_YESNOCANCEL | MB_ICONQUESTION, QMessageBox::Yes,
                                                 IDYES, QMessageBox::Question},
                                         BoxCase{"ChangesNo", MB_YESNOCANCEL | MB_ICONQUESTION, QMessageBox::No, IDNO,
                                                 QMessageBox::Question},
                                         BoxCase{"ChangesCancel", MB_YESNOCANCEL | MB_ICONQUESTION,
                                                 QMessageBox::Cancel, IDCANCEL, QMessageBox::Question}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The answerer lives inside the block, so it is destroyed before the failures are counted. Both
// unexpected boxes must be reported in one failure. They still get answers, No for style 0x14 and
// OK for 0x30, and they make allAsked() false although the one expected box was asked.
TEST(ScriptedAnswerer, AnswersAsToldAndFailsTheTestOnWhatWasNotExpected) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedAnswerer answers;
        answers.expect("Break on level 1.", "Reach. Graph", 0x34, IDYES);
        EXPECT_EQ(MessageBox(nullptr, "Break on level 1.", "Reach. Graph", 0x34), IDYES);
        EXPECT_TRUE(answers.allAsked());
        EXPECT_TRUE(answers.unexpected().empty());
        EXPECT_EQ(MessageBox(nullptr, "Unexpected", "Stop", 0x14), IDNO);
        EXPECT_EQ(MessageBox(nullptr, "Writing failed", "Error", 0x30), IDOK);
        EXPECT_FALSE(answers.allAsked());
        ASSERT_EQ(answers.calls().size(), 3u);
        EXPECT_EQ(answers.unexpected(), (std::vector<ScriptedAnswerer::Call>{{"Unexpected", "Stop", 0x14},
                                                                             {"Writing failed", "Error", 0x30}}));
      },
      "Message boxes nobody expected:\n  \"Unexpected\" (caption \"Stop\", style 0x14)\n  \"Writing failed\"");
}

// The caption and style match and the text differs by one digit. The prepared IDYES must not be
// used for it: the box counts as unexpected and gets IDNO.
TEST(ScriptedAnswerer, AQuestionAskedInsteadOfTheExpectedOneFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedAnswerer answers;
        answers.expect("Break on level 1.", "Reach. Graph", 0x34, IDYES);
        EXPECT_EQ(MessageBox(nullptr, "Break on level 2.", "Reach. Graph", 0x34), IDNO);
      },
      "\"Break on level 2.\"");
}

// No script is set up here, so the answerer installed for the whole test program replies. Its
// answer depends on the buttons: OK for 0x30, No for 0x14 and Cancel for 0x23. A wrong answer
// would fail the inner EXPECT_EQ as well, and two failures instead of one would fail the test.
TEST(UnscriptedAnswerer, AMessageBoxWithNoScriptFailsTheTestAndIsAnswered) {
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(MessageBox(nullptr, "Graph not built", "Error", 0x30), IDOK),
                          "no scripted answer: \"Graph not built\"");
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(MessageBox(nullptr, "Are you really want to quit?", "Stop", 0x14), IDNO),
                          "Are you really want to quit?");
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(MessageBox(nullptr, "Save changes to <untitled>?", "ZANDORIM", 0x23), IDCANCEL),
                          "Save changes to <untitled>?");
}

}  // namespace

}  // namespace zandorim
