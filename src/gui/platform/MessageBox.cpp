/*
 * Sends a message to the installed answerer if there is one, or else shows a modal QMessageBox and
 * turns the button pressed into the ID number that callers compare.
 */
#include "MessageBox.h"

#include <QMessageBox>
#include <utility>

#include "OwnedWindow.h"

namespace zandorim {

namespace {

MessageAnswerer* installed = nullptr;

QMessageBox::Icon IconOf(int style) {
  // The style packs two choices: 0xF0 masks the icon, 0x0F the buttons. MB_YESNO | MB_ICONQUESTION
  // is 0x24, so 0x20 picks the question icon and 0x04 the Yes and No buttons.
  switch (style & 0xF0) {
    case MB_ICONSTOP: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    default: return QMessageBox::Warning;
  }
}

int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, int style) {
  const int buttons = style & 0x0F;
  QMessageBox::StandardButtons offered = QMessageBox::Ok;
  if (buttons == MB_YESNO) offered = QMessageBox::Yes | QMessageBox::No;
  if (buttons == MB_YESNOCANCEL) offered = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  QMessageBox box(IconOf(style), caption, text, offered, owner, DialogWindowFlags);
  // Escape and the close box then give IDCANCEL, not an answer to the question.
  if (buttons == MB_YESNOCANCEL) box.setEscapeButton(QMessageBox::Cancel);
  const int button = box.exec();
  if (button == QMessageBox::Yes) return IDYES;
  if (button == QMessageBox::No) return IDNO;
  return buttons == MB_YESNOCANCEL ? IDCANCEL : IDOK;
}

}  // namespace

int MessageBox(QWidget* owner, const QString& text, const QString& caption, int style) {
  if (installed) return installed->Answer(owner, text, caption, style);
  return ShowMessageBox(owner, text, caption, style);
}

MessageAnswerer* InstallMessageAnswerer(MessageAnswerer* answerer) { return std::exchange(installed, answerer); }

}  // namespace zandorim
