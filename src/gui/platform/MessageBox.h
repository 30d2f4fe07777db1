#pragma once
// Every message of the program to the user, a failure report or a question, goes through
// MessageBox(owner, text, caption, style), which returns the answer. The styles and answers
// keep their old numbers. Production shows a QMessageBox; a test installs an answerer of
// its own (ScriptedAnswerer) that answers without a screen and records every call.

#include <QString>

class QWidget;

namespace zandorim {

inline constexpr int MB_OK = 0x00;
inline constexpr int MB_YESNOCANCEL = 0x03;
inline constexpr int MB_YESNO = 0x04;
inline constexpr int MB_ICONSTOP = 0x10;
inline constexpr int MB_ICONQUESTION = 0x20;
inline constexpr int MB_ICONEXCLAMATION = 0x30;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

class MessageAnswerer {
 public:
  virtual ~MessageAnswerer() = default;
  virtual int Answer(QWidget* owner, const QString& text, const QString& caption, int style) = 0;
};

int MessageBox(QWidget* owner, const QString& text, const QString& caption, int style);

// Makes the answerer answer every MessageBox call until another is installed (null puts the
// production dialog back), and returns the one it replaces. The caller keeps ownership.
MessageAnswerer* InstallMessageAnswerer(MessageAnswerer* answerer);

}  // namespace zandorim
