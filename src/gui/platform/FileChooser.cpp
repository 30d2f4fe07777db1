#include "FileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QTreeView>

namespace zandorim {

namespace {

// A size at which the columns name, size and type read whole beside the side bar.
constexpr QSize DialogSize(820, 480);

// Each time a folder is listed the size and type columns take the width of their contents,
// and the name column too, as far as the view leaves room for it.
void FitTheColumns(QFileDialog& dialog) {
  dialog.resize(DialogSize);
  auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  auto* files = qobject_cast<QFileSystemModel*>(details ? details->model() : nullptr);
  if (!files) return;
  QObject::connect(files, &QFileSystemModel::directoryLoaded, details, [details] {
    details->resizeColumnToContents(1);
    details->resizeColumnToContents(2);
    details->resizeColumnToContents(0);
    const int room = details->viewport()->width() - details->columnWidth(1) - details->columnWidth(2);
    if (details->columnWidth(0) > room && room > 0) details->setColumnWidth(0, room);
  });
}

}  // namespace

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
    dialog.selectFile(initial.fileName());  // the pattern stands in the name field
  } else {
    dialog.selectFile(initial.absoluteFilePath());
  }
  FitTheColumns(dialog);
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

}  // namespace zandorim
