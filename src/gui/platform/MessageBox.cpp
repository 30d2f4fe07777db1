#include "MessageBox.h"

#include <QMessageBox>
#include <utility>

#include "OwnedWindow.h"

namespace {

MessageAnswerer* installed = nullptr;

int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, int style) {
  const bool yesNo = (style & 0x0F) == MB_YESNO;
  const int icon = style & 0xF0;
  QMessageBox box(icon == MB_ICONSTOP       ? QMessageBox::Critical
                  : icon == MB_ICONQUESTION ? QMessageBox::Question
                                            : QMessageBox::Warning,
                  caption, text,
                  yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, owner, DialogWindowFlags);
  const int button = box.exec();
  if (!yesNo) return IDOK;
  return button == QMessageBox::Yes ? IDYES : IDNO;
}

}  // namespace

int MessageBox(QWidget* owner, const QString& text, const QString& caption, int style) {
  if (installed) return installed->Answer(owner, text, caption, style);
  return ShowMessageBox(owner, text, caption, style);
}

MessageAnswerer* InstallMessageAnswerer(MessageAnswerer* answerer) { return std::exchange(installed, answerer); }
