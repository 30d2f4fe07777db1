/*
 * Runs a token game on the current net and shows it over the canvas. Begin starts a game and hooks
 * the canvas's left press, End undoes both, and in between clicks, buttons and a timer change the
 * game. Each of these goes through Playable, which begins a new game if the model's net has been
 * replaced, and then Show redraws the picture, the button states and the status strip. The canvas
 * is lent a callback into this object and a pointer to picture_, so both must be withdrawn before
 * they become invalid.
 */
#include "FireTool.h"

#include "EditorArt.h"
#include "PNStatus.h"
#include "QtPainter.h"
#include "TZanGWindow.h"
#include "game/GameDrawing.h"

namespace zandorim {

namespace {

constexpr int kToolButtonSize = 44;  // as the toolbar's own buttons
constexpr int kGameButtonSize = 36;
constexpr int kGap = 8;
// The most transitions of the history the strip shows; more are cut off at the front.
constexpr int kStripHistory = 12;

// Taking no focus leaves the keyboard with the widget that had it.
QToolButton* MakeButton(QWidget* parent, const QPixmap& picture, int size, const QString& name, const QKeySequence& key) {
  auto* button = new QToolButton(parent);  // owned by parent
  button->setIcon(QIcon(picture));
  button->setIconSize(picture.size());
  button->setFocusPolicy(Qt::NoFocus);
  button->resize(size, size);
  button->setShortcut(key);
  button->setToolTip(QStringLiteral("%1 (%2)").arg(name, key.toString(QKeySequence::NativeText)));
  return button;
}

}  // namespace

FireTool::FireTool(GraphModel& model, const int16_t& toolMode, TZanGWindow& canvas, PNStatus& strip, QWidget* parent)
    : QWidget(parent), model_(model), toolMode_(toolMode), canvas_(canvas), strip_(strip) {
  setObjectName("FireTool");
  // The ninth tool takes Ctrl+9, after Ctrl+1 to Ctrl+7 of the table's tools (the eighth
  // button, printing, is no tool).
  toolButton_ = MakeButton(this, ToolbarBitmap(19), kToolButtonSize, "Firing transitions", QKeySequence(Qt::CTRL | Qt::Key_9));
  toolButton_->setCheckable(true);
  QIcon icon(ToolbarBitmap(19));
  icon.addPixmap(PressedToolbarBitmap(19), QIcon::Normal, QIcon::On);
  toolButton_->setIcon(icon);
  connect(toolButton_, &QToolButton::clicked, this, [this] {
    // The click has already toggled the button, so it is set back to the tool's real state.
    toolButton_->setChecked(InUse());  // the editor presses it when the tool begins
    emit Chosen();
  });

  gameButtons_ = new QWidget(this);  // owned by this
  const int top = (kToolButtonSize - kGameButtonSize) / 2;
  back_ = MakeButton(gameButtons_, GameBitmap(GamePicture::Back), kGameButtonSize, "Back", QKeySequence(Qt::ALT | Qt::Key_Left));
  forward_ = MakeButton(gameButtons_, GameBitmap(GamePicture::Forward), kGameButtonSize, "Forward",
                        QKeySequence(Qt::ALT | Qt::Key_Right));
  reset_ = MakeButton(gameButtons_, GameBitmap(GamePicture::Reset), kGameButtonSize, "Reset to the initial marking",
                      QKeySequence(Qt::ALT | Qt::Key_Home));
  run_ = MakeButton(gameButtons_, GameBitmap(GamePicture::Run), kGameButtonSize, "Random run", QKeySequence(Qt::CTRL | Qt::Key_R));
  int x = 0;
  // With a pitch of 36 + 2 the buttons stand at 0, 38, 76 and 114, leaving x = 152. The step box
  // then starts at 154 and ends at 212, inside the 214 given to the group.
  for (QToolButton* button : {back_, forward_, reset_, run_}) {
    button->move(x, top);
    x += kGameButtonSize + 2;
  }
  steps_ = new QSpinBox(gameButtons_);  // owned by gameButtons_
  steps_->setRange(1, 10000);
  steps_->setValue(20);
  steps_->setToolTip("Steps of a random run");
  steps_->setGeometry(x + 2, top + (kGameButtonSize - 24) / 2, 58, 24);
  gameButtons_->setGeometry(kToolButtonSize + kGap, 0, x + 62, kToolButtonSize);
  gameButtons_->hide();
  // The group is placed at 52, so the tool is 52 + 214 = 266 wide; hidden buttons keep their room.
  resize(gameButtons_->geometry().right() + 1, kToolButtonSize);

  connect(back_, &QToolButton::clicked, this, &FireTool::Back);
  connect(forward_, &QToolButton::clicked, this, &FireTool::Forward);
  connect(reset_, &QToolButton::clicked, this, &FireTool::Reset);
  connect(run_, &QToolButton::clicked, this, &FireTool::RandomRun);
  playing_.setInterval(PlayInterval);
  connect(&playing_, &QTimer::timeout, this, &FireTool::PlayNextStep);
}

// Takes back the callback and the picture pointer, which the canvas would otherwise hold after
// this object is gone. The canvas must therefore still exist here.
FireTool::~FireTool() {
  canvas_.OnLeftPress({});
  canvas_.ShowPicture(nullptr);
}

void FireTool::Begin() {
  if (InUse()) return;
  // First, because Show reads the game.
  StartGame();
  toolButton_->setChecked(true);
  gameButtons_->show();
  canvas_.OnLeftPress([this](PicturePoint c) { Click(c); });
  Show();
}

// Without a net the game runs on an empty one, while playedNet_ stays null. Playable then compares
// null with null and does not restart the game on every call.
void FireTool::StartGame() {
  playedNet_ = model_.CurrentNet.get();
  const NetStructure* net = playedNet_;
  if (!net) {
    emptyNet_ = std::make_unique<NetStructure>();
    net = emptyNet_.get();
  }
  game_ = std::make_unique<TokenGame>(*net);
}

bool FireTool::Playable() {
  if (!InUse()) return false;
  // Nets are compared by address; the old game and its history are dropped.
  if (model_.CurrentNet.get() != playedNet_) StartGame();  // another net: a new game on it
  return true;
}

void FireTool::End() {
  playing_.stop();
  if (!InUse()) return;
  canvas_.OnLeftPress({});
  // The canvas must let go of picture_ before the image is cleared.
  canvas_.ShowPicture(nullptr);
  game_.reset();
  picture_ = QImage();
  toolButton_->setChecked(false);
  gameButtons_->hide();
  strip_.SetDetail({});
}

bool FireTool::Fire(int transition) {
  if (!Playable() || !game_->Fire(transition)) return false;
  // Reached only after a successful firing, so a click on a transition that cannot fire does not
  // interrupt a playback.
  playing_.stop();
  Show();
  return true;
}

void FireTool::Back() {
  playing_.stop();
  if (Playable() && game_->Back()) Show();
}

void FireTool::Forward() {
  playing_.stop();
  if (Playable() && game_->Forward()) Show();
}

void FireTool::Reset() {
  playing_.stop();
  if (!Playable()) return;
  game_->Reset();
  Show();
}

void FireTool::RandomRun() {
  playing_.stop();
  if (!Playable()) return;
  // The counter rises with each run, so successive runs pass different numbers.
  game_->RandomRun(steps_->value(), ++runs_);
  Show();
}

bool FireTool::PlayPath(const TreePath& path) {
  if (!Playable()) return false;
  // The path is tried on a second game over the same net first: if it cannot be played, the user's
  // game and history stay untouched.
  TokenGame trial(game_->Net());
  if (!zandorim::PlayPath(trial, path)) return false;
  zandorim::PlayPath(*game_, path);
  // Goes back to the start of the history but keeps the steps ahead, which the timer then replays
  // one at a time with Forward.
  while (game_->Back()) {
  }
  Show();
  playing_.start();
  return true;
}

void FireTool::PlayNextStep() {
  if (!Playable() || !game_->Forward()) {
    playing_.stop();
    return;
  }
  Show();
  // Stops with the last step shown, without waiting for another tick to find nothing left.
  if (!game_->CanGoForward()) playing_.stop();
}

void FireTool::Click(PicturePoint c) {
  if (toolMode_ != ModeFire || !Playable() || !model_.GraphElements) return;
  // A result of 0 means that no transition lies under the point.
  const int16_t t = TransitionAt(*model_.GraphElements, canvas_.View(), c);
  if (t != 0) Fire(t);
}

void FireTool::Show() {
  // Starts from a fresh copy of the net's picture each time, so the tokens of the previous marking
  // do not remain.
  picture_ = canvas_.NetPicture().copy();
  if (model_.GraphElements) {
    // The inner block ends the painter before the canvas is given the image.
    QtPainter painter(picture_);
    DrawGame(painter, *model_.GraphElements, game_->Marking(), game_->Enabled());
  }
  canvas_.ShowPicture(&picture_);
  back_->setEnabled(game_->CanGoBack());
  forward_->setEnabled(game_->CanGoForward());
  // Enabled as soon as there is any history, even at its start with steps only ahead.
  reset_->setEnabled(game_->CanGoBack() || game_->CanGoForward());
  run_->setEnabled(!game_->IsDeadlock());
  strip_.SetDetail(StripDetail());
}

QString FireTool::StripDetail() const {
  QString detail;
  const auto& history = game_->History();
  const size_t step = game_->Step();
  if (step > 0) {
    detail = ":";
    if (step > size_t(kStripHistory)) detail += " ...";
    // Lists only the steps up to the current one, not those taken back. At step 15 it starts from
    // 15 - 12 = 3 and shows entries 3 to 14 after the dots; at step 12 it starts from 0 without
    // dots.
    for (size_t i = step > size_t(kStripHistory) ? step - kStripHistory : 0; i < step; ++i)
      detail += " t" + QString::number(history[i].Transition);
  }
  if (game_->IsDeadlock()) detail += "   Deadlock: no transition is enabled";
  return detail;
}

}  // namespace zandorim
