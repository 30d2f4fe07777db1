#pragma once
// RebuildDialog: dialog 110 "Rebuild", which asks how far to build. "To level" (101) is
// checked when it opens and the combo box (104) beside it is empty; "Step by step" (102) and
// "Entire" (103) are the other modes. OK (1) reads the mode and, for To level, the first two
// characters of the combo box into the target text, and ends the dialog with 1; Cancel (2),
// Escape and closing end it with 2; Help (998) opens the help at "Rebuild dialog box" and
// leaves the dialog open.

#include <QDialog>
#include <QString>
#include <cstdint>

class QComboBox;
class QRadioButton;

namespace zandorim {

inline constexpr int IdToLevel = 101, IdStepByStep = 102, IdEntire = 103, IdTargetLevel = 104;
inline constexpr int IdOk = 1, IdCancel = 2, IdHelp = 998;

class RebuildDialog : public QDialog {
 public:
  // On OK the dialog stores the mode (1 To level, 2 Step by step, 3 Entire) and, in To level
  // mode, the target text; otherwise it leaves both as they were.
  RebuildDialog(QWidget* owner, QString& targetLevelText, int16_t& buildMode);

  // The control of an id, for reading the dialog in tests.
  QWidget* Control(int id) const;

  void reject() override;

 private:
  void Ok();

  QString& targetLevelText_;
  int16_t& buildMode_;
  QRadioButton* toLevel_;
  QRadioButton* stepByStep_;
  QRadioButton* entire_;
  QComboBox* target_;
};

}  // namespace zandorim
