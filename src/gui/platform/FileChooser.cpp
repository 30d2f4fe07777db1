#include "FileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

std::optional<QString> RunFileDialog(QWidget* owner, const OpenFileRequest& request, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(owner, request.Title);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(mode);
  // The name need not exist: the path must, and the loader reports a missing file.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(request.Filter);
  dialog.setDefaultSuffix(request.DefaultExtension);
  const QFileInfo initial(request.InitialName);
  if (initial.fileName().contains(QLatin1Char('*'))) {
    dialog.setDirectory(initial.isRelative() ? QDir::currentPath() : initial.path());
  } else {
    dialog.selectFile(initial.absoluteFilePath());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

}  // namespace

std::optional<QString> QtFileChooser::ChooseFileToOpen(QWidget* owner, const OpenFileRequest& request) {
  return RunFileDialog(owner, request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtFileChooser::ChooseFileToSave(QWidget* owner, const OpenFileRequest& request) {
  return RunFileDialog(owner, request, QFileDialog::AcceptSave);
}

std::optional<QString> ScriptedFileChooser::NextAnswer() {
  if (answered_ >= answers_.size()) return std::nullopt;
  return answers_[answered_++];
}

std::optional<QString> ScriptedFileChooser::ChooseFileToOpen(QWidget*, const OpenFileRequest& request) {
  requests_.push_back(request);
  return NextAnswer();
}

std::optional<QString> ScriptedFileChooser::ChooseFileToSave(QWidget*, const OpenFileRequest& request) {
  saveRequests_.push_back(request);
  return NextAnswer();
}
