#pragma once
// "Print": the choice for a picture, under its title and the note (when there is one) of what
// to mind in printing it. "Fit to one page" or "Pages across" with their number (1 to 10), then "Print..." (the system's print dialog follows), "Export..." (a save dialog
// follows) or "Cancel".

#include <QDialog>

#include "PrintChooser.h"

class QLabel;
class QRadioButton;
class QSpinBox;

namespace zandorim {

class PrintChoiceDialog : public QDialog {
  Q_OBJECT

 public:
  static constexpr int MaxPagesAcross = 10;

  PrintChoiceDialog(QWidget* owner, const QString& title, const QString& note = {});

  // What the user chose once the dialog has ended.
  PrintChoice Choice() const { return choice_; }

  QRadioButton* FitButton() const { return fit_; }
  QRadioButton* AcrossButton() const { return across_; }
  QSpinBox* PagesAcross() const { return pages_; }
  QLabel* Note() const { return note_; }  // null without a note

 private:
  void End(PrintAction action);

  QRadioButton* fit_;
  QRadioButton* across_;
  QSpinBox* pages_;
  QLabel* note_ = nullptr;
  PrintChoice choice_;
};

}  // namespace zandorim
