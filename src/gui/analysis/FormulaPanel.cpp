/*
 * Lets the user type a temporal formula, checks it against the net on a worker thread and lists
 * the verdicts, with a path to play where the answer has one. Check parses on the GUI thread and
 * starts the worker, which leaves its result in answer_ and raises done_; a timer sees the flag
 * and calls FinishCheck, which joins the thread and updates the widgets. The worker touches no
 * widget. Row i of the list belongs to checked_[i], and both the play button and PlaySelected rely
 * on that.
 */
#include "FormulaPanel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "CommandNumbers.h"
#include "StatLine.h"
#include "analysis/temporal/FormulaAnswerText.h"
#include "analysis/temporal/FormulaText.h"
#include "analysis/temporal/StateGraph.h"
#include "game/TreePath.h"
#include "net/NetStructure.h"

namespace zandorim {

namespace {

constexpr const char* SyntaxText =
    "CTL: AG p, EF p, E [p U q], AG EF p.   LTL: G F p, G (p -> F q), p U q\n"
    "p: p1 + p2 <= 1, p3 >= p4, fireable(t1), deadlock, true;  ! & | -> <->";

// The path as the editor's Fire tool plays it: the prefix, then an LTL cycle once.
TreePath PlayedPath(const FormulaPath& path) {
  // The first node is an empty root that fires nothing, so a prefix of 3, 5 and a cycle of 0 give
  // three nodes: the root, 3 and 5. Transition numbers must fit in 16 bits.
  TreePath tree;
  tree.Nodes.push_back({});
  for (const std::vector<int>* part : {&path.Prefix, &path.Cycle})
    for (const int t : *part) {
      if (t == 0) continue;  // the deadlock's own step
      PathNode node;
      node.Transition = int16_t(t);
      tree.Nodes.push_back(node);
    }
  return tree;
}

}  // namespace

FormulaPanel::FormulaPanel(QWidget* parent, const NetStructure& net, size_t memoryLimit)
    : QWidget(parent), net_(net), memoryLimit_(memoryLimit), names_(OwnNames(net)) {
  auto* label = new QLabel(QStringLiteral("F&ormula:"), this);  // the widgets are owned by the panel
  field_ = new QLineEdit(this);
  label->setBuddy(field_);
  check_ = new QPushButton(QStringLiteral("Chec&k"), this);
  syntax_ = new QLabel(QString::fromUtf8(SyntaxText), this);
  syntax_->setWordWrap(true);
  message_ = new QLabel(this);
  message_->setWordWrap(true);
  list_ = new QListWidget(this);
  playButton_ = new QPushButton(QStringLiteral("&Play in the editor"), this);
  playButton_->setEnabled(false);

  auto* entry = new QHBoxLayout;
  entry->addWidget(label);
  entry->addWidget(field_, 1);
  entry->addWidget(check_);
  auto* play = new QHBoxLayout;
  play->addWidget(message_, 1);
  play->addWidget(playButton_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(entry);
  layout->addWidget(syntax_);
  layout->addWidget(list_, 1);
  layout->addLayout(play);

  connect(check_, &QPushButton::clicked, this, &FormulaPanel::Check);
  connect(field_, &QLineEdit::returnPressed, this, &FormulaPanel::Check);
  connect(list_, &QListWidget::currentRowChanged, this, &FormulaPanel::ShowPlayable);
  connect(playButton_, &QPushButton::clicked, this, &FormulaPanel::PlaySelected);
  WatchHint(field_, HintFormulaField);
  WatchHint(check_, HintCheckFormula);
  WatchHint(list_, HintFormulaList);
  WatchHint(playButton_, HintPlayFormula);

  // Started by Check and stopped by FinishCheck, so it ticks only while a check is under way.
  poll_ = new QTimer(this);
  poll_->setInterval(50);
  connect(poll_, &QTimer::timeout, this, [this] {
    if (done_) FinishCheck();
  });
}

// The stop request must come before the join, or closing the panel would wait for the whole check.
// The thread uses the panel's members, so it has to end before they are destroyed.
FormulaPanel::~FormulaPanel() {
  stopRequested_ = true;
  if (worker_.joinable()) worker_.join();
}

QString FormulaPanel::Message() const { return message_->text(); }

// Reads the formula at once, so that a mistake is reported before anything runs; the check
// itself goes to a thread.
void FormulaPanel::Check() {
  if (Checking()) return;
  const QString text = field_->text().trimmed();
  Result<Formula> parsed = ParseFormulaText(text.toStdString(), names_);
  // A parse error is passed on as it is, so syntax mistakes and formulas refused by
  // ClassifyFormula are reported through the same branch below.
  Result<UserFormula> user = parsed ? ClassifyFormula(std::move(parsed).Value()) : Result<UserFormula>(parsed.Error());
  if (!user) {
    message_->setText(QString::fromStdString(user.Error().Message));
    return;
  }
  pendingText_ = text;
  pending_ = std::move(user).Value();
  message_->setText(QStringLiteral("Checking %1 ...").arg(text));
  check_->setEnabled(false);
  // Both flags are reset before the thread starts. A done_ left over from the last check would
  // make the first tick call FinishCheck and block the GUI in the join.
  stopRequested_ = false;
  done_ = false;
  worker_ = std::thread([this] {
    // The graph is built by the first check, on the worker, and kept for later ones. Its stop test
    // reads the member flag each time, so it also serves those later checks.
    if (!graph_) {
      graph_ = std::make_unique<StateGraph>(net_, memoryLimit_);
      graph_->StopWhen([this] { return stopRequested_.load(); });
    }
    if (!graph_->Refusal().empty())
      answer_ = Failed(ResultCode::NotSupported, graph_->Refusal());
    else
      answer_ = CheckUserFormula(*graph_, pending_);
    // Raised last, because FinishCheck reads answer_ once it sees the flag.
    done_ = true;
  });
  poll_->start();
  emit CheckingChanged(true);
}

void FormulaPanel::FinishCheck() {
  // Joining also makes worker_ assignable again; assigning to a thread that is still joinable
  // would terminate the program.
  worker_.join();
  poll_->stop();
  check_->setEnabled(true);
  if (!answer_) {
    message_->setText(QStringLiteral("Not decided: %1").arg(QString::fromStdString(answer_.Error().Message)));
  } else {
    message_->clear();
    // Stored before the row is added, since selecting the row calls ShowPlayable, which looks it
    // up in checked_. An undecided check adds to neither, which keeps the two in step.
    checked_.push_back({pendingText_, pending_.Logic, *answer_});
    const FormulaAnswer& a = *answer_;
    QString line = QStringLiteral("%1  %2  %3").arg(VerdictWord(a.Holds), LogicName(pending_.Logic), pendingText_);
    if (a.Path)
      line += QStringLiteral("\n    %1: %2").arg(PathRole(a.Holds), QString::fromStdString(FormulaPathText(*a.Path, names_)));
    list_->addItem(line);
    list_->setCurrentRow(list_->count() - 1);
  }
  ShowPlayable();
  emit CheckingChanged(false);
}

void FormulaPanel::ShowPlayable() {
  const int row = list_->currentRow();
  // More than one node means there is a step beyond the root. A path holding only the deadlock's
  // step 0 leaves just the root, so the button stays disabled.
  const bool playable = row >= 0 && size_t(row) < checked_.size() && checked_[size_t(row)].Answer.Path &&
                        PlayedPath(*checked_[size_t(row)].Answer.Path).Nodes.size() > 1;
  playButton_->setEnabled(playable && play_ != nullptr);
}

void FormulaPanel::PlaySelected() {
  const int row = list_->currentRow();
  if (row < 0 || size_t(row) >= checked_.size() || !checked_[size_t(row)].Answer.Path || !play_) return;
  play_(PlayedPath(*checked_[size_t(row)].Answer.Path));
}

// One event filter serves every watched control; the property tells eventFilter which hint belongs
// to the control.
void FormulaPanel::WatchHint(QWidget* control, int hintId) {
  control->setProperty("hintId", hintId);
  control->installEventFilter(this);
}

// The hint shows while the pointer is over the control or it has the focus, and goes when
// neither holds any more.
bool FormulaPanel::eventFilter(QObject* watched, QEvent* event) {
  auto* control = qobject_cast<QWidget*>(watched);
  if (control && hint_) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Enter || type == QEvent::FocusIn) {
      const uint16_t flags = control->isEnabled() ? 0 : MF_GRAYED;
      hint_({uint16_t(control->property("hintId").toInt()), flags, nullptr});
    } else if ((type == QEvent::Leave && !control->hasFocus()) || type == QEvent::FocusOut) {
      // Moving the pointer off a control that still has the focus keeps its hint.
      hint_({0, MenuClosedFlags, nullptr});
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zandorim
