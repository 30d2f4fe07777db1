#pragma once
// The two questions of the viewer's Find: which node to go to (a level and a number within the
// level), and which marking to look for (a pattern, NodeSearch.h says what it accepts). Both
// are modal dialogs with OK and Cancel. A pattern that cannot be read is reported on OK, and
// the dialog stays open with the text to mend.

#include <QDialog>

#include "viewer/NodeSearch.h"

class QLineEdit;
class QSpinBox;

namespace zandorim {

class GoToNodeDialog : public QDialog {
 public:
  // Offers the level and number given (the marked node's, or the first node's).
  GoToNodeDialog(QWidget* owner, int level, long long number);

  int Level() const;
  long long Number() const;
  QSpinBox& LevelBox() { return *level_; }
  QSpinBox& NumberBox() { return *number_; }

 private:
  QSpinBox* level_;
  QSpinBox* number_;
};

class MarkingPatternDialog : public QDialog {
 public:
  // Offers the text given (the last pattern); places are the net's (none when there is no net).
  MarkingPatternDialog(QWidget* owner, const QString& text, const NetList& places);

  // The pattern read on OK.
  const MarkingPattern& Pattern() const { return pattern_; }
  QString Text() const;
  QLineEdit& Edit() { return *edit_; }

  void accept() override;

 private:
  const NetList& places_;
  QLineEdit* edit_;
  MarkingPattern pattern_;
};

}  // namespace zandorim
