#pragma once
// FormulaPanel: the temporal formulas of the Reach. Analysis window. A person types a CTL or
// LTL formula in the field (its syntax shown under it) and checks it with Check or Enter; the
// list below gathers the formulas checked, each with its logic, its verdict and the firing
// sequence that shows it, and "Play in the editor" hands the selected one's sequence to the
// editor's Fire tool (an LTL lasso with its cycle once). A formula that does not read, names
// what the net lacks or is neither CTL nor LTL is not checked: the line under the field says
// why. Each check runs on a thread of its own over one graph of the net kept for all of them;
// Stop ends it, and a check the memory limit stops is not answered, only reported there.
//
// Each control's hint goes to the status line while the pointer is over it or it has the
// focus (rows of StatusHintTable, ReachAnalysisControl numbers).

#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "analysis/AnalysisReport.h"
#include "analysis/temporal/UserFormula.h"
#include "base/Result.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace zandorim {

class NetStructure;
class StateGraph;
struct MenuSelection;
struct TreePath;

class FormulaPanel : public QWidget {
  Q_OBJECT

 public:
  // The net must outlive the panel; memoryLimit in bytes for the graph, 0 for none.
  FormulaPanel(QWidget* parent, const NetStructure& net, size_t memoryLimit);
  ~FormulaPanel() override;

  void SetPlayPath(std::function<void(const TreePath&)> play) { play_ = std::move(play); }
  void SetHints(std::function<void(const MenuSelection&)> hint) { hint_ = std::move(hint); }

  QLineEdit* Field() const { return field_; }
  QLabel* Syntax() const { return syntax_; }
  QPushButton* CheckButton() const { return check_; }
  QListWidget* List() const { return list_; }
  QPushButton* PlayButton() const { return playButton_; }
  QString Message() const;
  bool Checking() const { return worker_.joinable(); }
  // Ends the check under way, if any; its formula is not answered.
  void Stop() { stopRequested_ = true; }

 signals:
  void CheckingChanged(bool checking);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Checked {
    QString Text;
    TemporalLogic Logic = TemporalLogic::Ctl;
    FormulaAnswer Answer;
  };

  void Check();
  void FinishCheck();
  void PlaySelected();
  void ShowPlayable();
  void WatchHint(QWidget* control, int hintId);

  const NetStructure& net_;
  size_t memoryLimit_;
  NetNames names_;
  std::unique_ptr<StateGraph> graph_;  // made by the first check, on its thread
  std::vector<Checked> checked_;       // in the list's order
  QString pendingText_;
  UserFormula pending_;
  Result<FormulaAnswer> answer_ = FormulaAnswer{};
  std::thread worker_;
  std::atomic<bool> done_{false}, stopRequested_{false};
  std::function<void(const TreePath&)> play_;
  std::function<void(const MenuSelection&)> hint_;
  QLineEdit* field_ = nullptr;
  QLabel* syntax_ = nullptr;
  QLabel* message_ = nullptr;
  QPushButton* check_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* playButton_ = nullptr;
  QTimer* poll_ = nullptr;
};

}  // namespace zandorim
