/*
 * Copies a net, explores the copy's markings on a worker thread and shows the outcome as a text
 * report. The worker touches no widget: it leaves counts in atomics, writes result_ and sets done_
 * last. A 100 ms timer on the GUI thread calls ShowProgress, which hands over to Finish once done_
 * is seen; Finish joins the thread before it reads result_. In the other direction, stopRequested_
 * reaches the exploration as the return value of its progress callback.
 */
#include "ReachAnalysisWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "FormulaPanel.h"
#include "OwnedWindow.h"
#include "ZanState.h"
#include "base/WorkerPool.h"
#include "net/NetStructure.h"

namespace zandorim {

// The thread starts as the last step, when the net copy, the widgets and the options it depends on
// are all in place.
ReachAnalysisWindow::ReachAnalysisWindow(QWidget* parent, const QString& title, int windowNumber,
                                         const NetStructure& net, size_t memoryLimit)
    : QWidget(parent, OwnedWindowFlags), net_(std::make_unique<NetStructure>(net)), names_(OwnNames(net)) {
  setObjectName(QStringLiteral("ReachAnalysisWindow"));
  setWindowTitle(title);
  if (parent) setWindowIcon(parent->windowIcon());
  resize(Width, Height);
  // The remainder wraps the window number round the table, so a number equal to the table's size
  // takes entry 0 again.
  move(WindowPositions[size_t(windowNumber) % WindowPositions.size()]);

  progress_ = new QLabel(this);  // the widgets are owned by the window
  stop_ = new QPushButton(QStringLiteral("&Stop"), this);
  copy_ = new QPushButton(QStringLiteral("&Copy deadlock sequence"), this);
  copy_->setEnabled(false);
  report_ = new QPlainTextEdit(this);
  report_->setReadOnly(true);
  report_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(progress_, 1);
  buttons->addWidget(stop_);
  buttons->addWidget(copy_);
  formulas_ = new FormulaPanel(this, *net_, memoryLimit);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(report_, 3);
  layout->addWidget(formulas_, 2);
  connect(stop_, &QPushButton::clicked, this, [this] {
    stopRequested_ = true;
    formulas_->Stop();
  });
  // One button serves two threads: when a formula check ends, Stop must stay enabled if the
  // exploration is still running.
  connect(formulas_, &FormulaPanel::CheckingChanged, this,
          [this](bool checking) { stop_->setEnabled(checking || !finished_); });
  connect(copy_, &QPushButton::clicked, this, &ReachAnalysisWindow::CopySequence);

  poll_ = new QTimer(this);
  poll_->setInterval(100);
  connect(poll_, &QTimer::timeout, this, &ReachAnalysisWindow::ShowProgress);
  poll_->start();
  // Fills the label at once instead of leaving it empty until the first tick.
  ShowProgress();

  GlobalPropertiesOptions options;
  options.MemoryLimit = memoryLimit;
  options.Threads = DefaultThreads();
  // Runs off the GUI thread, hence the atomics; returning false asks the exploration to end.
  options.Progress = [this](const ExplorerProgress& p) {
    markings_ = p.Markings;
    edges_ = p.Edges;
    return !stopRequested_;
  };
  worker_ = std::thread([this, options] {
    result_ = AnalyseGlobalProperties(*net_, options);
    // Set after result_ is complete: a reader that sees done_ may rely on the whole result.
    done_ = true;
  });
}

ReachAnalysisWindow::~ReachAnalysisWindow() {
  stopRequested_ = true;
  // After Finish the thread is no longer joinable. In an earlier close the join is required, since
  // the worker uses members of this window and destroying a joinable std::thread terminates the
  // program.
  if (worker_.joinable()) worker_.join();
}

void ReachAnalysisWindow::SetPlayPath(std::function<void(const TreePath&)> play) {
  formulas_->SetPlayPath(std::move(play));
}

void ReachAnalysisWindow::SetHints(std::function<void(const MenuSelection&)> hint) {
  formulas_->SetHints(std::move(hint));
}

void ReachAnalysisWindow::ShowProgress() {
  if (done_ && !finished_) {
    Finish();
    return;
  }
  if (finished_) return;
  progress_->setText(QStringLiteral("Exploring: %1 markings, %2 edges").arg(markings_.load()).arg(edges_.load()));
}

void ReachAnalysisWindow::Finish() {
  // Returns almost at once, because setting done_ is the worker's last act.
  worker_.join();
  finished_ = true;
  poll_->stop();
  stop_->setEnabled(formulas_->Checking());
  // Depends on the witness alone, so a stopped exploration that had already found a deadlock still
  // offers its sequence.
  copy_->setEnabled(result_.DeadlockWitness.Found);
  progress_->setText(result_.End == ExplorationEnd::Stopped ? QStringLiteral("Stopped")
                                                            : QStringLiteral("Done"));
  report_->setPlainText(QString::fromStdString(AnalysisReportText(result_, names_)));
}

QString ReachAnalysisWindow::ReportText() const { return report_->toPlainText(); }
QString ReachAnalysisWindow::ProgressText() const { return progress_->text(); }

QString ReachAnalysisWindow::DeadlockSequence() const {
  // The test of finished_ comes first because the worker may be writing result_ until then. A
  // witness with an empty path also gives an empty string.
  if (!finished_ || !result_.DeadlockWitness.Found || result_.DeadlockWitness.Path.empty()) return {};
  return QString::fromStdString(FiringSequenceText(result_.DeadlockWitness.Path, names_));
}

void ReachAnalysisWindow::CopySequence() { QApplication::clipboard()->setText(DeadlockSequence()); }

}  // namespace zandorim
