#include "FileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

std::optional<QString> QtFileChooser::ChooseFileToOpen(QWidget* owner, const OpenFileRequest& request) {
  QFileDialog dialog(owner, request.Title);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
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

std::optional<QString> ScriptedFileChooser::ChooseFileToOpen(QWidget*, const OpenFileRequest& request) {
  requests_.push_back(request);
  if (requests_.size() > answers_.size()) return std::nullopt;
  return answers_[requests_.size() - 1];
}
