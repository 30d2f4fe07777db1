/*
 * Holds both sets of answers to the output questions: one runs modal Qt dialogs and converts their
 * results, the other returns preset fields and logs each request.
 */
#include "PrintChooser.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "PrintChoiceDialog.h"

namespace zandorim {

PrintChoice QtPrintChooser::ChoosePictureOutput(QWidget* owner, const QString& title, const QString& note) {
  PrintChoiceDialog dialog(owner, title, note);
  dialog.exec();
  // The result of exec is not needed, as the choice itself says Cancel when the dialog was
  // dismissed.
  return dialog.Choice();
}

bool QtPrintChooser::SetUpPrinter(QWidget* owner, QPrinter& printer) {
  QPrintDialog dialog(&printer, owner);
  return dialog.exec() == QDialog::Accepted;
}

std::optional<ExportFile> QtPrintChooser::ChooseExportFile(QWidget* owner, const ExportFileRequest& request) {
  // Goes in as the preselected filter and comes back as the one the user picked; value(0) gives an
  // empty string for an empty list instead of failing.
  QString filter = request.Filters.value(0);
  const QString path = QFileDialog::getSaveFileName(owner, request.Title, request.InitialName,
                                                    request.Filters.join(QStringLiteral(";;")), &filter,
                                                    QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return std::nullopt;
  return ExportFile{path, filter};
}

PrintChoice ScriptedPrintChooser::ChoosePictureOutput(QWidget*, const QString& title, const QString& note) {
  PictureTitles.push_back(title);
  PictureNotes.push_back(note);
  return Choice;
}

bool ScriptedPrintChooser::SetUpPrinter(QWidget*, QPrinter& printer) {
  ++PrinterSetUps;
  // Recorded before PdfFile replaces the name, and also when the set-up is then answered as
  // cancelled.
  OfferedFiles.push_back(printer.outputFileName());
  if (!PdfFile) return false;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(*PdfFile);
  return true;
}

std::optional<ExportFile> ScriptedPrintChooser::ChooseExportFile(QWidget*, const ExportFileRequest& request) {
  ExportRequests.push_back(request);
  return Export;
}

}  // namespace zandorim
