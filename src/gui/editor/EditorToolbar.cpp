/*
 * Decodes a table of 16-bit words into a row of checkable buttons and keeps their pressed state in
 * step with the editor's mode. A click emits Command, and a mode change is reported back through
 * ModeChanged while that signal is still being delivered. The flag modeChanged_ carries this
 * answer to Clicked, which then decides whether the button stays down.
 */
#include "EditorToolbar.h"

#include "EditorArt.h"

namespace zandorim {

namespace {

// The low byte comes first: bytes 0x34, 0x12 give 0x1234. A word beyond the table reads as 0.
int Word(std::span<const uint8_t> table, size_t index) {
  if (2 * index + 1 >= table.size()) return 0;
  return table[2 * index] | (table[2 * index + 1] << 8);
}

constexpr int kHeadWords = 6;
constexpr int kButtonSize = 40;
constexpr int kToolbarHeight = 52;

}  // namespace

EditorToolbar::EditorToolbar(std::span<const uint8_t> table, QWidget* parent) : QWidget(parent) {
  const int left = Word(table, 0);
  const int pitch = Word(table, 2);
  const int count = Word(table, 5);
  for (int i = 0; i < count; ++i) {
    // Six head words, then three per button: button 1 starts at word 9, with its bitmap in word 10
    // and its command in word 11.
    const size_t at = kHeadWords + 3 * static_cast<size_t>(i);
    // Tests the high byte of the record's last word; the first button needs 2 * 8 + 1 = 17 to be a
    // valid index, that is 18 bytes.
    if (2 * (at + 2) + 1 >= table.size()) break;
    ToolButton button{std::make_unique<QToolButton>(this), Word(table, at + 1), Word(table, at + 2)};
    button.Button->setCheckable(true);
    button.Button->setAutoRaise(false);
    button.Button->setFocusPolicy(Qt::NoFocus);
    QIcon icon(ToolbarBitmap(button.Bitmap));
    icon.addPixmap(PressedToolbarBitmap(button.Bitmap), QIcon::Normal, QIcon::On);
    button.Button->setIcon(icon);
    button.Button->setIconSize({kButtonSize, kButtonSize});
    button.Button->setGeometry(left + i * pitch, (kToolbarHeight - kButtonSize - 4) / 2, kButtonSize + 4,
                               kButtonSize + 4);
    connect(button.Button.get(), &QToolButton::clicked, this, [this, i] { Clicked(i); });
    buttons_.push_back(std::move(button));
  }
  if (!buttons_.empty()) buttons_[0].Button->setChecked(true);  // the editor starts in the first mode
}

void EditorToolbar::Clicked(int index) {
  QToolButton* button = Button(index);
  const bool wasPressed = !button->isChecked();  // the click has toggled it already
  // Undoes Qt's own toggle, so a button that changes no mode comes up again and the current mode's
  // button stays down.
  button->setChecked(wasPressed);
  modeChanged_ = false;
  emit Command(buttons_[static_cast<size_t>(index)].Command);
  // Also covers a click on the old mode's own button, which ModeChanged has just released.
  if (modeChanged_) button->setChecked(true);
  modeChanged_ = false;
}

void EditorToolbar::ModeChanged(int wParam, uint32_t) {
  modeChanged_ = true;
  // An index outside the row releases nothing, but the change still counts.
  if (wParam >= 0 && wParam < ButtonCount()) buttons_[static_cast<size_t>(wParam)].Button->setChecked(false);
}

int EditorToolbar::PressedButton() const {
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i].Button->isChecked()) return static_cast<int>(i);
  return -1;
}

void EditorToolbar::Describe(int index, const QString& name, const QKeySequence& key) {
  QToolButton* button = Button(index);
  button->setShortcut(key);
  button->setToolTip(key.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, key.toString(QKeySequence::NativeText)));
}

}  // namespace zandorim
