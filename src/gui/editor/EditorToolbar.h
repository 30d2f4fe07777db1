#pragma once
// The editor's toolbar: a row of 40 x 40 bitmap buttons built from the word table of
// RCDATA 20 (ToolbarResource.h). A button sends its command number; the button of the
// current mode stays pressed. The editor answers a mode change with message 0x520, which
// releases the old mode's button; the button that was clicked then stays pressed. A button
// whose command changes no mode (507) springs back.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <QKeySequence>
#include <QToolButton>
#include <QWidget>

namespace zandorim {

class EditorToolbar : public QWidget {
  Q_OBJECT

 public:
  // The table is read as 16-bit little-endian words; buttons beyond its end are left out.
  EditorToolbar(std::span<const uint8_t> table, QWidget* parent);

  // Message WM_USER + 288: the mode changed; wParam is the old mode's button index.
  static constexpr int ModeChangedMessage = 0x520;
  void ModeChanged(int wParam, uint32_t lParam);

  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  QToolButton* Button(int index) const { return buttons_[static_cast<size_t>(index)].Button.get(); }
  int BitmapOf(int index) const { return buttons_[static_cast<size_t>(index)].Bitmap; }
  int CommandOf(int index) const { return buttons_[static_cast<size_t>(index)].Command; }
  // The index of the pressed button, or -1.
  int PressedButton() const;
  // Gives the button its tip and, when the key is not empty, a key of the editor window that
  // clicks it; the tip names the key.
  void Describe(int index, const QString& name, const QKeySequence& key);

 signals:
  void Command(int command);

 private:
  struct ToolButton {
    std::unique_ptr<QToolButton> Button;
    int Bitmap;
    int Command;
  };
  void Clicked(int index);

  std::vector<ToolButton> buttons_;
  bool modeChanged_ = false;
};

}  // namespace zandorim
