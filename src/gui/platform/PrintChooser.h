#pragma once
// How a command asks where its output goes. A picture is printed (on one page or spread over
// pages across) or exported to a file; printing goes through the system's print dialog,
// which also prints to a PDF file where there is no printer; an export asks for a file name
// in a save dialog with a filter per format. Production shows the dialogs; tests use
// ScriptedPrintChooser.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QPrinter;
class QWidget;

namespace zandorim {

enum class PrintAction { Cancel, Print, Export };

struct PrintChoice {
  PrintAction Action = PrintAction::Cancel;
  int PagesAcross = 0;  // 0: fitted onto one page
};

struct ExportFileRequest {
  QString Title;        // "Export"
  QStringList Filters;  // "PNG picture (*.png)", ...: the first is chosen at first
  QString InitialName;  // the path the dialog starts with
};

struct ExportFile {
  QString Path;
  QString Filter;  // the filter chosen in the dialog
};

class PrintChooser {
 public:
  virtual ~PrintChooser() = default;
  // The picture choice: print (and on how many pages) or export; title names the picture, and
  // the note, when there is one, says what to mind in printing it.
  virtual PrintChoice ChoosePictureOutput(QWidget* owner, const QString& title, const QString& note = {}) = 0;
  // The system's print dialog on the printer: whether the user chose to print.
  virtual bool SetUpPrinter(QWidget* owner, QPrinter& printer) = 0;
  // The file to export into, or nothing when the user cancelled.
  virtual std::optional<ExportFile> ChooseExportFile(QWidget* owner, const ExportFileRequest& request) = 0;
};

class QtPrintChooser : public PrintChooser {
 public:
  PrintChoice ChoosePictureOutput(QWidget* owner, const QString& title, const QString& note = {}) override;
  bool SetUpPrinter(QWidget* owner, QPrinter& printer) override;
  std::optional<ExportFile> ChooseExportFile(QWidget* owner, const ExportFileRequest& request) override;
};

// Answers with what it was given and records what it was asked. The printer prints into the
// PDF file given (nothing: the print dialog was cancelled).
class ScriptedPrintChooser : public PrintChooser {
 public:
  PrintChoice Choice;
  std::optional<QString> PdfFile;
  std::optional<ExportFile> Export;

  std::vector<QString> PictureTitles;             // of every picture choice asked
  std::vector<QString> PictureNotes;              // and its note
  int PrinterSetUps = 0;
  std::vector<QString> OfferedFiles;              // the printer's output file at each set-up
  std::vector<ExportFileRequest> ExportRequests;

  PrintChoice ChoosePictureOutput(QWidget* owner, const QString& title, const QString& note = {}) override;
  bool SetUpPrinter(QWidget* owner, QPrinter& printer) override;
  std::optional<ExportFile> ChooseExportFile(QWidget* owner, const ExportFileRequest& request) override;
};

}  // namespace zandorim
