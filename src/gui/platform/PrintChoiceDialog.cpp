/*
 * Builds the dialog's widgets and turns the button clicked into a PrintChoice. The three buttons
 * all lead to End, which stores the choice and then closes the dialog. Closing it with Escape
 * bypasses End, and the choice keeps its default, Cancel.
 */
#include "PrintChoiceDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zandorim {

PrintChoiceDialog::PrintChoiceDialog(QWidget* owner, const QString& title, const QString& note) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Print"));
  auto* layout = new QVBoxLayout(this);  // the widgets below are owned by the dialog
  layout->addWidget(new QLabel(title));
  if (!note.isEmpty()) {
    note_ = new QLabel(note);
    note_->setWordWrap(true);
    layout->addWidget(note_);
  }
  fit_ = new QRadioButton(QStringLiteral("&Fit to one page"));
  fit_->setChecked(true);
  layout->addWidget(fit_);
  auto* acrossRow = new QHBoxLayout;
  // Both radio buttons end up with the dialog as parent, though they sit in different layouts, so
  // Qt keeps them mutually exclusive.
  across_ = new QRadioButton(QStringLiteral("Pages &across:"));
  pages_ = new QSpinBox;
  pages_->setRange(1, MaxPagesAcross);
  pages_->setValue(2);
  // Matches the initial "Fit" choice by hand, since the connection below reacts only to later
  // changes.
  pages_->setEnabled(false);
  connect(across_, &QRadioButton::toggled, pages_, &QSpinBox::setEnabled);
  acrossRow->addWidget(across_);
  acrossRow->addWidget(pages_);
  acrossRow->addStretch();
  layout->addLayout(acrossRow);

  auto* buttons = new QHBoxLayout;
  auto* print = new QPushButton(QStringLiteral("&Print..."));
  auto* exportButton = new QPushButton(QStringLiteral("&Export..."));
  auto* cancel = new QPushButton(QStringLiteral("Cancel"));
  print->setObjectName(QStringLiteral("Print"));
  exportButton->setObjectName(QStringLiteral("Export"));
  cancel->setObjectName(QStringLiteral("Cancel"));
  print->setDefault(true);
  connect(print, &QPushButton::clicked, this, [this] { End(PrintAction::Print); });
  connect(exportButton, &QPushButton::clicked, this, [this] { End(PrintAction::Export); });
  connect(cancel, &QPushButton::clicked, this, [this] { End(PrintAction::Cancel); });
  buttons->addWidget(print);
  buttons->addWidget(exportButton);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
}

void PrintChoiceDialog::End(PrintAction action) {
  // The page number counts only for printing across: with 3 pages set there, Print stores {Print,
  // 3} but Export stores {Export, 0}. It is stored before accept or reject, so that whatever runs
  // on the dialog's end finds it.
  choice_ = {action, action == PrintAction::Print && across_->isChecked() ? pages_->value() : 0};
  if (action == PrintAction::Cancel)
    reject();
  else
    accept();
}

}  // namespace zandorim
