#pragma once
// StructAnalysisWindow: the structure report of the current net (Tools, Struct. Analysis): its
// classification, P- and T-semiflows with their constants, structural boundedness, minimal
// siphons and traps. The report is made once, when the window opens, from the net as it is
// then; the command opens the window afresh each time, so an edited net gets a new report.
// The behavioural classes come from a reachability exploration kept within a memory limit,
// so that opening the window stays quick; beyond it they are reported as undecided.

#include <QWidget>

class QPlainTextEdit;

namespace zandorim {

class NetStructure;

class StructAnalysisWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int Width = 560;
  static constexpr int Height = 440;
  static constexpr size_t MemoryLimit = size_t(64) << 20;  // bytes, for the exploration

  // Placed at the default position of its window number.
  StructAnalysisWindow(QWidget* parent, const QString& title, int windowNumber, const NetStructure& net);

  QString ReportText() const;

 private:
  QPlainTextEdit* report_ = nullptr;
};

}  // namespace zandorim
