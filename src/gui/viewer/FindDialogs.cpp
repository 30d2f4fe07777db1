/*
 * Asks the two questions of Find in dialogs built on a form layout. A spin box keeps its value in
 * range by itself, so the node dialog needs no check of its own on OK. The marking dialog reads
 * its text against the net's places when OK is pressed, and closes as accepted only once the text
 * could be read. A caller runs the dialog, then takes the answer if it was accepted.
 */
#include "FindDialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <limits>

#include "MessageBox.h"
#include "OwnedWindow.h"

namespace zandorim {

namespace {

QDialogButtonBox* OkAndCancel(QDialog& dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  return buttons;
}

QSpinBox* CountBox(QWidget* parent, int maximum, long long value) {
  auto* box = new QSpinBox(parent);
  box->setRange(1, maximum);
  // Clamped while still a long long, so a number past the box's range is cut to the maximum before
  // the cast: 5000000000 shows as 2147483647 in the number box.
  box->setValue(static_cast<int>(std::clamp<long long>(value, 1, maximum)));
  return box;
}

}  // namespace

GoToNodeDialog::GoToNodeDialog(QWidget* owner, int level, long long number) : QDialog(owner, DialogWindowFlags) {
  setObjectName(QStringLiteral("GoToNode"));
  setWindowTitle(QStringLiteral("Go to Node"));
  auto* form = new QFormLayout(this);
  level_ = CountBox(this, std::numeric_limits<int16_t>::max(), level);
  number_ = CountBox(this, std::numeric_limits<int>::max(), number);
  form->addRow(QStringLiteral("&Level:"), level_);
  form->addRow(QStringLiteral("&Number in level:"), number_);
  form->addRow(OkAndCancel(*this));
  level_->setFocus();
  level_->selectAll();
}

int GoToNodeDialog::Level() const { return level_->value(); }
long long GoToNodeDialog::Number() const { return number_->value(); }

// places is kept by reference, so the list must outlive the dialog.
MarkingPatternDialog::MarkingPatternDialog(QWidget* owner, const QString& text, const NetList& places)
    : QDialog(owner, DialogWindowFlags), places_(places) {
  setObjectName(QStringLiteral("FindMarking"));
  setWindowTitle(QStringLiteral("Find Marking"));
  auto* form = new QFormLayout(this);
  edit_ = new QLineEdit(text, this);
  edit_->setMinimumWidth(240);
  form->addRow(QStringLiteral("&Marking:"), edit_);
  form->addRow(new QLabel(QStringLiteral("Places and their counts, as p3=2 p5=w (w for ω)"), this));
  form->addRow(OkAndCancel(*this));
  edit_->setFocus();
  edit_->selectAll();
}

QString MarkingPatternDialog::Text() const { return edit_->text(); }

void MarkingPatternDialog::accept() {
  Result<MarkingPattern> pattern = ParseMarkingPattern(edit_->text().toStdString(), places_);
  if (!pattern) {
    MessageBox(this, QString::fromStdString(pattern.Error().Message), QStringLiteral("Find"),
               MB_OK | MB_ICONEXCLAMATION);
    edit_->setFocus();
    return;
  }
  // Stored before the base class ends the dialog, so Pattern() is ready when exec returns
  // Accepted.
  pattern_ = std::move(pattern).Value();
  QDialog::accept();
}

}  // namespace zandorim
