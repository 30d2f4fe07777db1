#pragma once
// The file dialogs as Open and Save As ask for them: a title, one filter, a default extension
// and the name the dialog starts with (a path, or a pattern such as "*.net"). Production shows
// Qt's own file dialog; tests use ScriptedFileChooser.

#include <QString>
#include <optional>
#include <vector>

class QWidget;

namespace zandorim {

struct OpenFileRequest {
  QString Title;             // "Open a File", "Save File As"
  QString Filter;            // "NET files (*.NET)": matches .net in any letter case
  QString DefaultExtension;  // "net", added to a name typed without an extension
  QString InitialName;       // the last path opened, or "*.net"
  bool operator==(const OpenFileRequest&) const = default;
};

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // The chosen path, or nothing when the user cancelled.
  virtual std::optional<QString> ChooseFileToOpen(QWidget* owner, const OpenFileRequest& request) = 0;
  // The path to save under, or nothing when the user cancelled. The dialog itself does not
  // ask before a file is replaced: the command that writes asks, through MessageBox.
  virtual std::optional<QString> ChooseFileToSave(QWidget* owner, const OpenFileRequest& request) = 0;
};

class QtFileChooser : public FileChooser {
 public:
  std::optional<QString> ChooseFileToOpen(QWidget* owner, const OpenFileRequest& request) override;
  std::optional<QString> ChooseFileToSave(QWidget* owner, const OpenFileRequest& request) override;
};

// Answers both kinds of request with the paths given, in order (nothing = cancelled), and
// records every request of each kind.
class ScriptedFileChooser : public FileChooser {
 public:
  void choose(std::optional<QString> answer) { answers_.push_back(std::move(answer)); }
  const std::vector<OpenFileRequest>& requests() const { return requests_; }
  const std::vector<OpenFileRequest>& saveRequests() const { return saveRequests_; }
  std::optional<QString> ChooseFileToOpen(QWidget* owner, const OpenFileRequest& request) override;
  std::optional<QString> ChooseFileToSave(QWidget* owner, const OpenFileRequest& request) override;

 private:
  std::optional<QString> NextAnswer();

  std::vector<std::optional<QString>> answers_;
  size_t answered_ = 0;
  std::vector<OpenFileRequest> requests_;
  std::vector<OpenFileRequest> saveRequests_;
};

}  // namespace zandorim
