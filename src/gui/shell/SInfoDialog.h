#pragma once
// SInfoDialog: the "System Information" dialog of Get Info. Its five values are fixed when
// the dialog is made: the current directory, the name of the open file without its
// directory, the counts of positions and transitions, and the free memory in kilobytes.

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <string>

class QLabel;

namespace zandorim {

struct ZanState;

struct SystemInformation {
  QString CurrentDirectory;  // control 121
  QString CurrentFile;       // 232
  QString Positions;         // 343
  QString Transitions;       // 454
  QString Memory;            // 565
};

// The values as the dialog shows them, from the state and the two facts of the machine.
SystemInformation SInfoValues(const ZanState& state, const QString& currentDirectory, uint64_t freeBytes);

// The memory available to the program, in bytes.
uint64_t FreeMemoryBytes();

class SInfoDialog : public QDialog {
  Q_OBJECT

 public:
  SInfoDialog(QWidget* parent, const ZanState& state);
  // The text of a value control by its id (121, 232, 343, 454, 565); empty for another id.
  QString Value(int id) const;

 private:
  std::array<QLabel*, 5> values_{};
};

}  // namespace zandorim
