/*
 * Asks for a build mode with three radio buttons and hands the answer back through references to
 * the caller's variables, which must outlive the dialog. The constructor makes the controls under
 * their decimal ids; Ok fills the caller's variables before it ends the dialog, so they are set by
 * the time exec returns IdOk.
 */
#include "RebuildDialog.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "DialogUnits.h"
#include "HelpWindow.h"
#include "OwnedWindow.h"

namespace zandorim {

namespace {

// The text box holds what a 3-byte buffer with its terminating NUL can.
constexpr int TargetTextLength = 2;

// The id in decimal becomes the object name, which is what Control searches for: id 104 is found
// as "104". An id must be used once per dialog.
template <typename Control>
Control* Make(QWidget* dialog, int id, const QRect& box) {
  auto* control = new Control(dialog);  // owned by the dialog
  control->setObjectName(QString::number(id));
  control->setGeometry(box);
  return control;
}

QPushButton* Button(QWidget* dialog, int id, const QString& text, int x) {
  auto* button = Make<QPushButton>(dialog, id, DialogUnits(x, 92, 36, 24));
  button->setText(text);
  // QDialog gives push buttons auto-default, and Enter would then press the one with the focus.
  // Switched off, Enter goes to OK, the default button.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

RebuildDialog::RebuildDialog(QWidget* owner, QString& targetLevelText, int16_t& buildMode)
    : QDialog(owner, DialogWindowFlags), targetLevelText_(targetLevelText), buildMode_(buildMode) {
  setObjectName(QStringLiteral("110"));
  setWindowTitle(QStringLiteral("Rebuild"));
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(11);
  setFont(font);
  setFixedSize(DialogUnits(0, 0, 144, 123).size());
  if (owner) move(owner->mapToGlobal(QPoint(0, 0)) + DialogUnits(95, 68, 0, 0).topLeft());

  auto* group = Make<QFrame>(this, 1020, DialogUnits(9, 9, 125, 64));
  group->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto* line = Make<QFrame>(this, 1010, DialogUnits(-1, 82, 144, 1));
  line->setFrameStyle(QFrame::HLine | QFrame::Sunken);

  toLevel_ = Make<QRadioButton>(this, IdToLevel, DialogUnits(18, 18, 41, 10));
  toLevel_->setText(QStringLiteral("To level"));
  target_ = Make<QComboBox>(this, IdTargetLevel, DialogUnits(76, 18, 33, 12));
  target_->setEditable(true);
  target_->setInsertPolicy(QComboBox::InsertAlphabetically);
  // Two characters allow targets up to 99. A text such as "-5" still fits; Rebuild refuses it.
  target_->lineEdit()->setMaxLength(TargetTextLength);  // what is seen is what is built
  stepByStep_ = Make<QRadioButton>(this, IdStepByStep, DialogUnits(18, 35, 65, 10));
  stepByStep_->setText(QStringLiteral("Step by step"));
  entire_ = Make<QRadioButton>(this, IdEntire, DialogUnits(18, 52, 32, 10));
  entire_->setText(QStringLiteral("Entire"));
  // Replaces the width and height set above with what the text needs; the position stays.
  for (QRadioButton* radio : {toLevel_, stepByStep_, entire_}) radio->adjustSize();
  toLevel_->setChecked(true);

  QPushButton* ok = Button(this, IdOk, QStringLiteral("OK"), 10);
  ok->setDefault(true);
  QPushButton* cancel = Button(this, IdCancel, QStringLiteral("Cancel"), 54);
  QPushButton* help = Button(this, IdHelp, QStringLiteral("Help"), 97);
  connect(ok, &QPushButton::clicked, this, &RebuildDialog::Ok);
  connect(cancel, &QPushButton::clicked, this, &RebuildDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] { WinHelp(this, QStringLiteral("Rebuild dialog box")); });
  target_->setFocus();
}

QWidget* RebuildDialog::Control(int id) const { return findChild<QWidget*>(QString::number(id)); }

// QDialog's own reject would end with 0, not IdCancel.
void RebuildDialog::reject() { done(IdCancel); }

void RebuildDialog::Ok() {
  if (toLevel_->isChecked()) {
    // Written in this mode only, so a "12" typed earlier survives a later Entire.
    targetLevelText_ = target_->currentText();
    buildMode_ = 1;
  } else if (stepByStep_->isChecked()) {
    buildMode_ = 2;
  } else if (entire_->isChecked()) {
    buildMode_ = 3;
  } else {
    return;  // no mode chosen: the dialog stays open
  }
  done(IdOk);
}

}  // namespace zandorim
