// Print Analytic, Print Reach. Graph and the editor's Print button, printing into PDF files
// (read back by poppler) and exporting pictures.

#include <gtest/gtest.h>

#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTest>
#include <QToolButton>

#include "DskWindow.h"
#include "GraphRecords.h"
#include "PNDskWindow.h"
#include "PdfPages.h"
#include "PictureExport.h"
#include "PrintChooser.h"
#include "ReachWindow.h"
#include "ShellFixture.h"
#include "draw/PageTiling.h"

namespace zandorim {

namespace {

// Drives the print and export commands through a main window whose print chooser is replaced by a
// scripted one. A test sets the script's answer with PrintInto or ExportInto and then triggers a
// menu item or clicks the editor's toolbar button. It checks both what the chooser recorded
// (titles, notes, offered names, count of print dialogs) and the files left in the test's folder.
// The script must be set before the command runs, and its Choice stays in force for later commands
// until it is set again.
class PrintTest : public ShellTest {
 protected:
  PrintTest() : ShellTest(Windows::Program) {
    // The raw pointer is taken before the move, because afterwards owned is empty and the window
    // holds the chooser. It may be used only while the window keeps this chooser.
    auto owned = std::make_unique<ScriptedPrintChooser>();
    printing = owned.get();
    main->SetPrintChooser(std::move(owned));
  }

  // The worked example in the test's folder, with a reachability graph beside it when asked.
  std::string OpenExample(bool withGraph) {
    // The net and its picture are copied, so a test can write beside them without touching the
    // examples. copy_file throws when the target exists, so a test can call OpenExample only once
    // in its folder.
    for (const char* name : {"worked-example.net", "worked-example.img"})
      std::filesystem::copy_file(Example(name), dir.Path() / name);
    // Written before the net is opened, since opening is when a graph beside the net is noticed.
    // The records run in level order, which the reader insists on, and -1 in a marking is the
    // unbounded count w.
    if (withGraph)
      dir.Write("worked-example.grp",
                GraphRecords({GraphNode(1, 1, 0, 0, NodeCondition::Ancestor, {1, 0, 0}),
                              GraphNode(2, 1, 1, 1, NodeCondition::Exist, {0, 1, 0}),
                              GraphNode(2, 2, 1, 2, NodeCondition::Hangs, {0, 0, 1}),
                              GraphNode(3, 1, 2, 1, NodeCondition::Unbound, {0, 0, -1})}));
    const std::string net = dir.File("worked-example.net");
    OpenWithF3(net);
    return net;
  }
  // Null when the slot is empty or holds another kind of window, so callers check it before use.
  PNDskWindow* Editor() const { return qobject_cast<PNDskWindow*>(state.WindowTable[NetEditorNumber].data()); }
  void PressPrintButton() {
    PNDskWindow* editor = Editor();
    ASSERT_NE(editor, nullptr);
    // The click goes to the editor's window, not straight to the button, so the button's centre is
    // mapped into the editor's coordinates first.
    QToolButton* print = editor->Toolbar()->Button(7);
    QTest::mouseClick(editor->windowHandle(), Qt::LeftButton, {}, print->mapTo(editor, print->rect().center()));
  }
  // Only sets the script; the file appears once a print command runs. With pagesAcross 0 a picture
  // is fitted onto one page, and with 3 it is spread over rows of three pages.
  void PrintInto(const std::string& name, int pagesAcross = 0) {
    printing->Choice = {PrintAction::Print, pagesAcross};
    printing->PdfFile = QString::fromStdString(dir.File(name));
  }
  void ExportInto(const std::string& name, const char* filter = "PNG picture (*.png)") {
    printing->Choice = {PrintAction::Export, 0};
    printing->Export = ExportFile{QString::fromStdString(dir.File(name)), QString::fromLatin1(filter)};
  }
  PdfPages Pages(const std::string& name) { return ReadPdfPages(dir.File(name)); }
  // The pages a picture of the extent takes on the printer's default pages.
  static int PagesFor(QRect extent, int pagesAcross) {
    QPrinter printer(QPrinter::HighResolution);
    // Set before the page is measured, because the output format decides the print engine that
    // width and height come from.
    printer.setOutputFormat(QPrinter::PdfFormat);
    return int(TilePages(extent.width(), extent.height(), printer.width(), printer.height(), pagesAcross).Pages.size());
  }

  // Not owned: it points to the chooser handed to the main window.
  ScriptedPrintChooser* printing = nullptr;
};

// Walks one window through four states: no net, a net alone, a net with a graph, and a new net.
// The last step shows that the graph item is switched off again and does not stay on from the net
// before.
TEST_F(PrintTest, PrintItemsAreEnabledWhenTheirSubjectExists) {
  EXPECT_FALSE(main->IsMenuItemEnabled(CmPrintAnalytic));
  EXPECT_FALSE(main->IsMenuItemEnabled(CmPrintReachGraph));
  OpenWithF3(WriteNet("plain.net"));
  EXPECT_TRUE(main->IsMenuItemEnabled(CmPrintAnalytic));
  EXPECT_FALSE(main->IsMenuItemEnabled(CmPrintReachGraph));
  OpenExample(true);
  EXPECT_TRUE(main->IsMenuItemEnabled(CmPrintAnalytic));
  EXPECT_TRUE(main->IsMenuItemEnabled(CmPrintReachGraph));
  Key(Qt::Key_F4);  // New: a net without a graph
  EXPECT_TRUE(main->IsMenuItemEnabled(CmPrintAnalytic));
  EXPECT_FALSE(main->IsMenuItemEnabled(CmPrintReachGraph));
  EXPECT_TRUE(answers.allAsked());
}

TEST_F(PrintTest, PrintAnalyticPrintsTheTextOnAsManyPagesAsItNeeds) {
  // A ring of 120 places: a line of I and of O per transition, more than a page holds.
  std::string text = "NET 120 120 1" + std::string(119 * 2, ' ');
  // The header "NET 120 120 1" is 13 characters long, so the count for place i + 1 goes to offset
  // 13 + 2 * (i - 1): 13 for p2, 249 for p120. Only p1 holds a token.
  for (int i = 1; i < 120; ++i) text.replace(13 + 2 * (i - 1), 2, " 0");
  // Transition t leads from place t to the next one, and the remainder closes the ring: t1 gives
  // "p1 | p2 |", t120 gives "p120 | p1 |".
  for (int t = 1; t <= 120; ++t) text += " p" + std::to_string(t) + " | p" + std::to_string(t % 120 + 1) + " |";
  OpenWithF3(WriteNet("ring.net", text));
  PrintInto("analytic.pdf");
  main->MenuItem(CmPrintAnalytic)->trigger();
  EXPECT_EQ(printing->PrinterSetUps, 1);
  const PdfPages pdf = Pages("analytic.pdf");
  ASSERT_TRUE(pdf.Read) << pdf.Output;
  EXPECT_GE(pdf.Pages, 2);
  const std::string printed = PdfText(dir.File("analytic.pdf"));
  EXPECT_NE(printed.find("p120"), std::string::npos) << printed.substr(0, 400);
  EXPECT_NE(printed.find("t120"), std::string::npos);
  EXPECT_TRUE(answers.allAsked());
}

TEST_F(PrintTest, CancelledDialogsPrintNothing) {
  OpenExample(true);
  // No PDF file is scripted, which is how the chooser plays a cancelled print dialog. The dialog
  // still counts as a set-up, hence 2 below.
  printing->Choice = {PrintAction::Print, 0};  // the print dialog is cancelled
  main->MenuItem(CmPrintReachGraph)->trigger();
  main->MenuItem(CmPrintAnalytic)->trigger();
  EXPECT_EQ(printing->PrinterSetUps, 2);
  printing->Choice = {PrintAction::Cancel, 0};  // the choice is cancelled: no print dialog
  main->MenuItem(CmPrintReachGraph)->trigger();
  EXPECT_EQ(printing->PrinterSetUps, 2);
  // Looks through the whole folder, so a PDF under an unexpected name is found as well.
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    EXPECT_NE(entry.path().extension(), ".pdf") << entry.path();
  EXPECT_TRUE(answers.allAsked());
}

// Where no printer is installed the dialog prints into a PDF file: it offers one beside the
// net, named after it, for each of the three prints.
TEST_F(PrintTest, ThePrintDialogOffersAPdfFileBesideTheNet) {
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a printer is installed";
  OpenExample(true);
  printing->Choice = {PrintAction::Print, 0};
  main->MenuItem(CmPrintReachGraph)->trigger();
  main->MenuItem(CmPrintAnalytic)->trigger();
  PressPrintButton();
  const QString beside = QString::fromStdString(dir.File("worked-example.pdf"));
  // The entries are for the graph, the analytic text and the net, in that order. They are recorded
  // although each dialog is then cancelled.
  EXPECT_EQ(printing->OfferedFiles, std::vector<QString>(3, beside));
  EXPECT_TRUE(answers.allAsked());
}

TEST_F(PrintTest, PrintReachGraphFitsOnOnePageOrSpreadsOverPagesAcross) {
  OpenExample(true);
  PrintInto("fit.pdf");
  main->MenuItem(CmPrintReachGraph)->trigger();
  ASSERT_EQ(printing->PictureTitles.size(), 1u);
  EXPECT_EQ(printing->PictureTitles[0], QStringLiteral("Reachability graph :  worked-example"));
  PdfPages pdf = Pages("fit.pdf");
  ASSERT_TRUE(pdf.Read) << pdf.Output;
  EXPECT_EQ(pdf.Pages, 1);

  PrintInto("across.pdf", 3);
  main->MenuItem(CmPrintReachGraph)->trigger();
  pdf = Pages("across.pdf");
  ASSERT_TRUE(pdf.Read) << pdf.Output;
  // The expected count comes from the same drawing, cut to its drawn part and tiled by PagesFor,
  // so it does not depend on a fixed page size.
  const QImage picture = RenderPicture(ReachGraphDrawing(dir.File("worked-example.grp")));
  EXPECT_EQ(pdf.Pages, PagesFor(DrawnExtent(picture), 3));
  // Tiling gives whole rows, so three pages across can give 3 or 6 pages but not 4.
  EXPECT_EQ(pdf.Pages % 3, 0);
  EXPECT_TRUE(answers.allAsked());
}

// A level of 350 nodes: the print holds every node's label on its pages, and the dialog says
// that fitted onto one page they are too small to read.
TEST_F(PrintTest, PrintReachGraphHoldsEveryNodeOfAWideLevelAndSaysItIsTooWideForOnePage) {
  OpenExample(true);
  std::vector<ReachNode> nodes{GraphNode(1, 1, 0, 0, NodeCondition::Ancestor, {1, 0, 0})};
  for (int16_t n = 1; n <= 350; ++n) nodes.push_back(GraphNode(2, n, 1, n, NodeCondition::Exist, {0, 1, 0}));
  // Replaces the graph after the net was opened: the print command reads the file anew, so no
  // second opening is needed.
  dir.Write("worked-example.grp", GraphRecords(nodes));
  PrintInto("wide.pdf", 10);
  main->MenuItem(CmPrintReachGraph)->trigger();
  ASSERT_EQ(printing->PictureNotes.size(), 1u);
  EXPECT_TRUE(printing->PictureNotes[0].startsWith("Level 2 holds 350 nodes, too many to read on one page: "))
      << printing->PictureNotes[0].toStdString();
  const std::string printed = PdfText(dir.File("wide.pdf"));
  int labels = 0;
  for (int t = 1; t <= 350; ++t)
    if (printed.find("t" + std::to_string(t)) != std::string::npos) ++labels;
  EXPECT_EQ(labels, 350) << printed.substr(0, 400);
  EXPECT_NE(printed.find("t350"), std::string::npos);

  // The small graph reads well on one page: no note.
  dir.Write("worked-example.grp", GraphRecords({GraphNode(1, 1, 0, 0, NodeCondition::Ancestor, {1, 0, 0}),
                                                GraphNode(2, 1, 1, 1, NodeCondition::Exist, {0, 1, 0})}));
  // The note is handed over along with the choice, so a cancelled choice is enough to see it and
  // nothing is printed.
  printing->Choice = {PrintAction::Cancel, 0};
  main->MenuItem(CmPrintReachGraph)->trigger();
  ASSERT_EQ(printing->PictureNotes.size(), 2u);
  EXPECT_TRUE(printing->PictureNotes[1].isEmpty());
  EXPECT_TRUE(answers.allAsked());
}

TEST_F(PrintTest, ReachGraphPngIsTheViewersPicture) {
  OpenExample(true);
  main->MenuItem(CmViewReachGraph)->trigger();
  auto* viewer = dynamic_cast<DskWindow*>(state.WindowTable[ViewerNumber].data());
  ASSERT_NE(viewer, nullptr);
  ExportInto("graph.png");
  main->MenuItem(CmPrintReachGraph)->trigger();
  ASSERT_EQ(printing->ExportRequests.size(), 1u);
  EXPECT_EQ(printing->ExportRequests[0].Filters,
            QStringList({"PNG picture (*.png)", "SVG picture (*.svg)", "DOT graph for Graphviz (*.dot)"}));
  QImage png(QString::fromStdString(dir.File("graph.png")));
  ASSERT_FALSE(png.isNull());
  const QImage& shown = viewer->GraphPane().GraphPicture();
  // Images of different pixel formats compare unequal, so the loaded PNG is converted first. The
  // export holds only the drawn part, so the viewer's picture is cut the same way.
  EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), shown.copy(DrawnExtent(shown)));
  EXPECT_TRUE(answers.allAsked());
}

TEST_F(PrintTest, ADamagedGraphFileIsReportedAndNothingPrinted) {
  OpenExample(true);
  // The level 2 record stands before the level 1 record. Records are counted from 1, so the
  // message names record 2.
  dir.Write("worked-example.grp", GraphRecords({GraphNode(2, 1, 1, 1, NodeCondition::Hangs),
                                                GraphNode(1, 1, 0, 0, NodeCondition::Ancestor)}));
  PrintInto("damaged.pdf");
  answers.expect(QString::fromStdString(dir.File("worked-example.grp")) +
                     " is damaged: record 2 has level 1 after level 2",
                 "Error", MB_OK | MB_ICONEXCLAMATION);
  main->MenuItem(CmPrintReachGraph)->trigger();
  EXPECT_TRUE(answers.allAsked());
  // The file is checked before any print dialog is set up.
  EXPECT_EQ(printing->PrinterSetUps, 0);
  EXPECT_FALSE(std::filesystem::exists(dir.File("damaged.pdf")));
}

TEST_F(PrintTest, EditorPrintButtonPrintsTheNetOnPages) {
  OpenExample(false);
  PrintInto("net.pdf");
  PressPrintButton();
  ASSERT_EQ(printing->PictureTitles.size(), 1u);
  EXPECT_EQ(printing->PictureTitles[0], QStringLiteral("Net :  worked-example"));
  PdfPages pdf = Pages("net.pdf");
  ASSERT_TRUE(pdf.Read) << pdf.Output;
  EXPECT_EQ(pdf.Pages, 1);
  EXPECT_EQ(Editor()->Strip()->Text(), " Position");  // no mode of its own

  PrintInto("net2.pdf", 2);
  PressPrintButton();
  pdf = Pages("net2.pdf");
  ASSERT_TRUE(pdf.Read) << pdf.Output;
  // Counted from the canvas picture itself, cut to what is drawn, as for the graph.
  EXPECT_EQ(pdf.Pages, PagesFor(DrawnExtent(Editor()->Canvas()->NetPicture()), 2));
  EXPECT_EQ(pdf.Pages % 2, 0);
  EXPECT_TRUE(answers.allAsked());
}

TEST_F(PrintTest, EditorExportPngHoldsTheCanvasPixels) {
  OpenExample(false);
  ExportInto("net.png");
  PressPrintButton();
  ASSERT_EQ(printing->ExportRequests.size(), 1u);
  // The net can be exported in five formats, while the reachability graph offers three.
  EXPECT_EQ(printing->ExportRequests[0].Filters.size(), 5);
  EXPECT_EQ(printing->ExportRequests[0].InitialName, QString::fromStdString(dir.File("worked-example.png")));
  QImage png(QString::fromStdString(dir.File("net.png")));
  ASSERT_FALSE(png.isNull());
  const QImage& canvas = Editor()->Canvas()->NetPicture();
  EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), canvas.copy(DrawnExtent(canvas)));
  EXPECT_TRUE(answers.allAsked());
}

TEST_F(PrintTest, ExportWithoutExtensionTakesTheChosenFiltersFormat) {
  OpenExample(false);
  ExportInto("net", "TikZ picture for LaTeX (*.tex)");
  PressPrintButton();
  // rfind with position 0 tests only the start of the text, so this means "begins with". The name
  // "net" was given without an extension, and the TikZ filter turned it into net.tex.
  EXPECT_EQ(ReadText(dir.File("net.tex")).rfind("% Petri net", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(dir.File("net")));
  EXPECT_TRUE(answers.allAsked());
}

TEST_F(PrintTest, FailedExportSaysWhyAndLeavesNothingBehind) {
  OpenExample(false);
  ExportInto("missing/net.svg");
  // Scripted before the click, since the message box is answered while the command runs.
  answers.expect(QString::fromStdString("cannot create " + dir.File("missing/net.svg") + ": No such file or directory"),
                 "Error", MB_OK | MB_ICONEXCLAMATION);
  PressPrintButton();
  EXPECT_TRUE(answers.allAsked());
  // The export must not create the absent folder on its way to failing.
  EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
}

}  // namespace

}  // namespace zandorim
