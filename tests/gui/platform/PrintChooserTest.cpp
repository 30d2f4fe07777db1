// The dialogs of printing as the user sees them: the picture choice and the system's print
// dialog, which prints into a PDF file where there is no printer.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "GuiTest.h"
#include "PdfPages.h"
#include "PrintChoiceDialog.h"
#include "PrintChooser.h"
#include "TestFiles.h"

namespace zandorim {

namespace {

// Sends the click through the dialog's window, as a user's click comes, rather than calling the
// button's slot. A button that is not found ends only this helper, not its caller; the dialog then
// stays open, which WhenModal reports as a failure.
void ClickButton(QWidget* dialog, const char* name) {
  auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
  ASSERT_NE(button, nullptr) << name;
  QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, button->mapTo(dialog, button->rect().center()));
}

struct ChoiceCase {
  const char* name;
  bool across;        // click "Pages across" first
  int pages;          // typed into the number, when across
  const char* button;
  PrintChoice expected;
};

// PagesAcross is 0 when the picture is fitted. Cancel types 4 first and still expects 0, so a
// number entered does not leave a cancelled dialog.
const ChoiceCase kChoiceCases[] = {
    {"FitAndPrint", false, 0, "Print", {PrintAction::Print, 0}},
    {"ThreeAcrossAndPrint", true, 3, "Print", {PrintAction::Print, 3}},
    {"Export", false, 0, "Export", {PrintAction::Export, 0}},
    {"Cancel", true, 4, "Cancel", {PrintAction::Cancel, 0}},
};

class PrintChoiceTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(PrintChoiceTest, ClicksGiveTheChoice) {
  const ChoiceCase& c = GetParam();
  QWidget owner;
  owner.show();
  PrintChoice chosen{PrintAction::Export, -1};
  bool asked = false;
  // Must be set up before ChoosePictureOutput, which returns only when its dialog has ended.
  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<PrintChoiceDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    asked = true;
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Print"));
    EXPECT_TRUE(dialog->FitButton()->isChecked());
    EXPECT_FALSE(dialog->PagesAcross()->isEnabled());
    if (c.across) {
      QRadioButton* across = dialog->AcrossButton();
      // Aims at the round mark on the left: a radio button stretched wider than its text ignores
      // clicks in the empty part, where its centre may lie.
      QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, across->mapTo(dialog, QPoint(8, across->height() / 2)));
      EXPECT_TRUE(dialog->PagesAcross()->isEnabled());
      // The digits typed next replace the selected number instead of being added to it.
      dialog->PagesAcross()->selectAll();
      QTest::keyClicks(dialog->PagesAcross(), QString::number(c.pages));
    }
    ClickButton(dialog, c.button);
  });
  QtPrintChooser chooser;
  chosen = chooser.ChoosePictureOutput(&owner, QStringLiteral("Net :  demo"));
  EXPECT_TRUE(asked);
  EXPECT_EQ(chosen.Action, c.expected.Action);
  EXPECT_EQ(chosen.PagesAcross, c.expected.PagesAcross);
}

INSTANTIATE_TEST_SUITE_P(Dialog, PrintChoiceTest, testing::ValuesIn(kChoiceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a printer the system's dialog prints into the PDF file the printer names.
TEST(SystemPrintDialog, PrintsIntoAPdfFileWithoutAPrinter) {
  TempDir dir;
  const QString file = QString::fromStdString(dir.File("printed.pdf"));
  QWidget owner;
  owner.show();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  bool asked = false;
  // Only notes whether this is Qt's print dialog; accepting it needs no more than QDialog.
  WhenModal([&](QWidget* modal) {
    asked = qobject_cast<QPrintDialog*>(modal) != nullptr;
    qobject_cast<QDialog*>(modal)->accept();
  });
  QtPrintChooser chooser;
  ASSERT_TRUE(chooser.SetUpPrinter(&owner, printer));
  EXPECT_TRUE(asked);
  {
    // The scope ends the painter, and with it the PDF document, before the file is read back.
    QPainter painter(&printer);
    painter.drawText(100, 100, QStringLiteral("page 1"));
    printer.newPage();
    painter.drawText(100, 100, QStringLiteral("page 2"));
  }
  // Takes the name from the printer, so the file checked is the one in force after the dialog.
  const PdfPages pdf = ReadPdfPages(printer.outputFileName().toStdString());
  ASSERT_TRUE(pdf.Read) << pdf.Output;
  EXPECT_EQ(pdf.Pages, 2);
}

}  // namespace

}  // namespace zandorim
