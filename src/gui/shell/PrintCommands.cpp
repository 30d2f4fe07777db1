/*
 * Prints the analytic text, the reachability graph or the net, and exports the two pictures into
 * files. Both picture commands first ask for an action: cancelling ends them, exporting goes
 * through ChooseExport and WriteExport, and printing ends in PrintPicture. The analytic text goes
 * straight to the print dialog. Titles and proposed file names derive from the shell state's
 * current file name, and failures end in a message box. Wait cursors are started only after the
 * dialogs have been answered, so that the user does not choose under a busy cursor.
 */
#include "PrintCommands.h"

#include <QFile>
#include <QFontDatabase>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <filesystem>

#include "GraphDot.h"
#include "MessageBox.h"
#include "PictureExport.h"
#include "PictureFiles.h"
#include "PrintChoiceDialog.h"
#include "PrintChooser.h"
#include "TZanMainWindow.h"
#include "WaitCursor.h"
#include "analytic/AnalyticText.h"
#include "files/SafeFile.h"
#include "net/WorkFileNames.h"
#include "viewer/PrintReadability.h"

namespace zandorim {

namespace {

struct FormatFilter {
  PictureFormat Format;
  const char* Filter;
};
// The order here is the order of the filters in the save dialog. ChooseExport also finds the
// chosen format by comparing these texts, so each must differ from the others.
constexpr FormatFilter kFilters[] = {{PictureFormat::Png, "PNG picture (*.png)"},
                                     {PictureFormat::Svg, "SVG picture (*.svg)"},
                                     {PictureFormat::Pdf, "PDF document (*.pdf)"},
                                     {PictureFormat::Tikz, "TikZ picture for LaTeX (*.tex)"},
                                     {PictureFormat::Dot, "DOT graph for Graphviz (*.dot)"}};

void Complain(TZanMainWindow& main, const std::string& message) {
  MessageBox(&main, QString::fromStdString(message), QStringLiteral("Error"), MB_OK | MB_ICONEXCLAMATION);
}

// The net's name as documents and files take it: its file name without the extension.
std::string NetTitle(const ZanState& state) {
  if (state.CurrentFileName == UntitledFileName) return "untitled";
  return std::filesystem::path(state.CurrentFileName).stem().string();
}

// The working name the derived files start from, as the work files take it.
std::string BaseName(const ZanState& state) {
  return state.CurrentFileName == UntitledFileName ? std::string(UntitledWorkName) : state.CurrentFileName;
}

// The print dialog offers the PDF file it prints into where there is no printer beside the
// net, not in the home folder. A file name makes the dialog choose the file over a printer, so
// it is given only where no printer is installed.
void OfferFileBesideNet(QPrinter& printer, const ZanState& state) {
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) return;
  printer.setOutputFileName(QFile::decodeName(QByteArray::fromStdString(DerivedFileName(BaseName(state), "pdf"))));
}

// What the print dialog says of a graph too wide to read fitted onto one of the default
// printer's pages.
std::string WideLevelNote(const std::string& graphFile) {
  // This printer serves only to measure the page. Its resolution is in dots per inch, so dividing
  // by 25.4 gives dots per millimetre: 300 becomes about 11.8.
  QPrinter printer(QPrinter::HighResolution);
  const zandorim::PrintPage page{double(printer.width()), double(printer.height()), printer.resolution() / 25.4};
  return zandorim::WideLevelNote(GraphIndex::Read(graphFile), page, PrintChoiceDialog::MaxPagesAcross);
}

// Prints the picture through the system's print dialog.
void PrintPicture(TZanMainWindow& main, QWidget* owner, const PictureDrawing& drawing, QRect extent, int pagesAcross) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromStdString(NetTitle(main.State())));
  OfferFileBesideNet(printer, main.State());
  // The document name and any output file are set before this call so that the dialog starts with
  // them. A false answer ends the command without a message.
  if (!main.Printing().SetUpPrinter(owner, printer)) return;
  WaitCursor wait(main.State().WaitCursor);
  if (DrawOnPages(printer, drawing, extent, pagesAcross) == 0) Complain(main, "Printing failed");
}

// Asks for the file to export into among the formats; the format is the file's extension,
// else the chosen filter's, which is then added to the name.
std::optional<std::pair<std::string, PictureFormat>> ChooseExport(TZanMainWindow& main, QWidget* owner, bool net) {
  // With net false the PDF and TikZ filters are left out, which leaves PNG, SVG and DOT for the
  // graph.
  ExportFileRequest request{QStringLiteral("Export"), {}, {}};
  for (const FormatFilter& f : kFilters)
    if (net || (f.Format != PictureFormat::Pdf && f.Format != PictureFormat::Tikz))
      request.Filters << QString::fromLatin1(f.Filter);
  request.InitialName = QString::fromStdString(DerivedFileName(BaseName(main.State()), "png"));
  const std::optional<ExportFile> chosen = main.Printing().ChooseExportFile(owner, request);
  if (!chosen) return std::nullopt;
  std::string path = QFile::encodeName(chosen->Path).toStdString();
  // A recognised extension outranks the filter: "ring.svg" is exported as SVG even under the PNG
  // filter. Otherwise the filter's format decides and its name is appended, with PNG as the last
  // resort when no filter text matches.
  if (const std::optional<PictureFormat> format = PictureFormatOfFile(path)) return std::pair(path, *format);
  for (const FormatFilter& f : kFilters)
    if (chosen->Filter == QString::fromLatin1(f.Filter))
      return std::pair(path + "." + PictureFormatName(f.Format), f.Format);
  return std::pair(path + ".png", PictureFormat::Png);
}

// Takes the finished bytes or the reason there are none. A failed rendering is reported before
// ReplaceFile is called, so the target file is not touched by it.
void WriteExport(TZanMainWindow& main, const std::string& path, const Result<std::string>& bytes) {
  if (!bytes) return Complain(main, bytes.Error().Message);
  if (const Result<> written = ReplaceFile(path, *bytes); !written) Complain(main, written.Error().Message);
}

}  // namespace

namespace PrintCommands {

void PrintAnalytic(TZanMainWindow& main) {
  const ZanState& state = main.State();
  // Both are tested because the flag and the pointer are separate, and the pointer is dereferenced
  // below.
  if (!state.Graph.NetExists || !state.Graph.CurrentNet) {
    MessageBox(&main, QStringLiteral("Structure not created"), QStringLiteral("Error"), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromStdString(NetTitle(state)));
  OfferFileBesideNet(printer, state);
  if (!main.Printing().SetUpPrinter(&main, printer)) return;
  WaitCursor wait(main.State().WaitCursor);
  QString text = QString::fromStdString(WriteAnalyticText(*state.Graph.CurrentNet));
  text.remove(QLatin1Char('\r'));
  QTextDocument document;
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setFamily(QStringLiteral("DejaVu Sans Mono"));
  // A size in points is a physical size, so the letters do not shrink with the printer's high
  // resolution.
  font.setPointSize(10);
  document.setDefaultFont(font);
  document.setPlainText(text);
  // The document was given no page size, so Qt breaks it into pages to suit the printer.
  document.print(&printer);
}

// The graph comes from its file, found through the working name, and not from memory. The command
// can therefore run without a current net.
void PrintReachGraph(TZanMainWindow& main) {
  const ZanState& state = main.State();
  const std::string graphFile = GraphFileName(BaseName(state));
  const PrintChoice choice = main.Printing().ChoosePictureOutput(
      &main, QStringLiteral("Reachability graph :  ") + QString::fromStdString(NetTitle(state)),
      QString::fromStdString(WideLevelNote(graphFile)));
  if (choice.Action == PrintAction::Cancel) return;
  if (choice.Action == PrintAction::Export) {
    const auto chosen = ChooseExport(main, &main, false);
    if (!chosen) return;
    const NetStructure* net = state.Graph.CurrentNet.get();
    WaitCursor wait(main.State().WaitCursor);
    // The current net knows its number of places. Without a net the number is taken from the graph
    // file.
    const int places = net ? net->PlaceCount : UsedPlaceCount(graphFile);
    WriteExport(main, chosen->first, GraphPictureBytes(graphFile, places, chosen->second, NetTitle(state)));
    return;
  }
  // The file is checked before drawing because ReachGraphDrawing returns a plain drawing with no
  // way to report a failure. Export does not need this step, as GraphPictureBytes returns a
  // Result.
  if (const std::optional<std::string> complaint = GraphFileComplaint(graphFile)) return Complain(main, *complaint);
  const PictureDrawing drawing = ReachGraphDrawing(graphFile);
  QRect extent;
  {
    // The drawing is rendered once just to find the area it covers. The block ends the wait cursor
    // before PrintPicture opens the print dialog.
    WaitCursor wait(main.State().WaitCursor);
    extent = DrawnExtent(RenderPicture(drawing));
  }
  PrintPicture(main, &main, drawing, extent, choice.PagesAcross);
}

// Does nothing when the net or its elements are missing. The shown image is handed to the export,
// but for printing it only supplies the extent.
void PrintNet(TZanMainWindow& main, QWidget* owner, const QImage& shown) {
  const ZanState& state = main.State();
  const NetStructure* net = state.Graph.CurrentNet.get();
  const TPointArray* elements = state.Graph.GraphElements.get();
  if (!net || !elements) return;
  const PrintChoice choice =
      main.Printing().ChoosePictureOutput(owner, QStringLiteral("Net :  ") + QString::fromStdString(NetTitle(state)));
  if (choice.Action == PrintAction::Cancel) return;
  if (choice.Action == PrintAction::Export) {
    const auto chosen = ChooseExport(main, owner, true);
    if (!chosen) return;
    WaitCursor wait(main.State().WaitCursor);
    WriteExport(main, chosen->first, NetPictureBytes(*net, *elements, chosen->second, NetTitle(state), &shown));
    return;
  }
  // The drawing is made anew from the elements while its extent is measured on the editor's image,
  // so the two must use the same coordinates.
  PrintPicture(main, owner, NetPictureDrawing(*elements, net), DrawnExtent(shown), choice.PagesAcross);
}

}  // namespace PrintCommands

}  // namespace zandorim
