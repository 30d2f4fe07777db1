#pragma once
// ReachAnalysisWindow: the behavioural analysis of the current net (Tools, Reach. Analysis):
// the report of its properties with their witnesses. The exploration runs on a thread of its
// own on a copy of the net, so that the program stays usable: the window shows how far it has
// come and Stop ends it; what was decided by then is reported. The firing sequence to the
// first deadlock can be copied. Under the report, the formulas (FormulaPanel) are checked on
// their own graph of the net, at any time; Stop ends such a check too.

#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "analysis/AnalysisReport.h"
#include "analysis/GlobalProperties.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace zandorim {

class FormulaPanel;
class NetStructure;
struct MenuSelection;
struct TreePath;

class ReachAnalysisWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int Width = 480;
  static constexpr int Height = 560;

  // Starts the analysis of a copy of the net at once; placed at the default position of its
  // window number. memoryLimit in bytes, 0 for none.
  ReachAnalysisWindow(QWidget* parent, const QString& title, int windowNumber, const NetStructure& net,
                      size_t memoryLimit);
  ~ReachAnalysisWindow() override;

  bool Running() const { return !finished_; }
  QString ReportText() const;
  QString ProgressText() const;
  QPushButton* StopButton() const { return stop_; }
  QPushButton* CopyButton() const { return copy_; }
  // The firing sequence to the first deadlock, or empty.
  QString DeadlockSequence() const;
  FormulaPanel* Formulas() const { return formulas_; }
  // Where "Play in the editor" sends a formula's firing sequence, and the controls' hints.
  void SetPlayPath(std::function<void(const TreePath&)> play);
  void SetHints(std::function<void(const MenuSelection&)> hint);

 private:
  void ShowProgress();
  void Finish();
  void CopySequence();

  std::unique_ptr<NetStructure> net_;
  NetNames names_;
  GlobalProperties result_;
  std::atomic<bool> stopRequested_{false};
  std::atomic<uint64_t> markings_{0}, edges_{0};
  std::atomic<bool> done_{false};
  bool finished_ = false;
  std::thread worker_;
  QLabel* progress_ = nullptr;
  QPushButton* stop_ = nullptr;
  QPushButton* copy_ = nullptr;
  QPlainTextEdit* report_ = nullptr;
  FormulaPanel* formulas_ = nullptr;
  QTimer* poll_ = nullptr;
};

}  // namespace zandorim
