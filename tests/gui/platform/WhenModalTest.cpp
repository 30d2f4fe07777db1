// What a test's action on a modal dialog does when it goes wrong: the dialog is closed and the
// test fails, instead of the test waiting for the dialog for ever.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>

#include "GuiTest.h"

namespace zandorim {

namespace {

struct Outcome {
  int Result = -1;
  bool ClosedByTheFallback = false;
  std::vector<std::string> Failures;
};

// Runs a dialog with the action on it, catching the failures the action and WhenModal report.
// Should WhenModal not close the dialog, a fallback does after some seconds.
Outcome RunDialogWith(std::function<void(QWidget*)> action) {
  Outcome outcome;
  testing::TestPartResultArray results;
  {
    testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Rebuild"));
    QTimer::singleShot(5000, &dialog, [&] {
      outcome.ClosedByTheFallback = true;
      dialog.reject();
    });
    WhenModal(std::move(action));
    outcome.Result = dialog.exec();
  }
  for (int i = 0; i < results.size(); ++i) outcome.Failures.push_back(results.GetTestPartResult(i).message());
  return outcome;
}

TEST(WhenModal, AnAssertionThatFailsInTheActionClosesTheDialogAndFailsTheTest) {
  const Outcome outcome = RunDialogWith([](QWidget* modal) {
    ASSERT_EQ(modal->windowTitle(), "Reach. Graph");
    static_cast<QDialog*>(modal)->accept();
  });
  EXPECT_FALSE(outcome.ClosedByTheFallback);
  EXPECT_EQ(outcome.Result, QDialog::Rejected);
  ASSERT_FALSE(outcome.Failures.empty());
  EXPECT_NE(outcome.Failures[0].find("Reach. Graph"), std::string::npos) << outcome.Failures[0];
}

TEST(WhenModal, AnActionThatLeavesTheDialogOpenFailsTheTest) {
  const Outcome outcome = RunDialogWith([](QWidget*) {});
  EXPECT_FALSE(outcome.ClosedByTheFallback);
  EXPECT_EQ(outcome.Result, QDialog::Rejected);
  ASSERT_EQ(outcome.Failures.size(), 1u);
  EXPECT_NE(outcome.Failures[0].find("\"Rebuild\" was left open"), std::string::npos) << outcome.Failures[0];
}

TEST(WhenModal, AnActionThatEndsTheDialogPassesItsResultOn) {
  const Outcome outcome = RunDialogWith([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
  EXPECT_EQ(outcome.Result, QDialog::Accepted);
  EXPECT_TRUE(outcome.Failures.empty());
}

}  // namespace

}  // namespace zandorim
