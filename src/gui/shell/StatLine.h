#pragma once
// StatLine: the strip along the bottom of the main window's client area. While the user
// browses the menu it shows the hint of the highlighted item or popup (StatusHintTable),
// and it goes blank when the menu closes. A 1-pixel black border surrounds its client area,
// in which DrawStatusFrame (shell/StatusFrame.h) draws a raised outer edge round a sunken panel.

#include <QMenu>
#include <QRect>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

namespace zandorim {

inline constexpr uint16_t MF_GRAYED = 0x0001;
inline constexpr uint16_t MF_POPUP = 0x0010;
inline constexpr uint16_t MenuClosedFlags = 0xFFFF;

// What the menu reports when an item or popup is highlighted, or when it closes: the item's
// command number, or for a popup (MF_POPUP) the popup itself, which is how popups are told
// apart.
struct MenuSelection {
  uint16_t Item = 0;
  uint16_t Flags = 0;
  const QMenu* Popup = nullptr;
};

// The popups whose hints the status line knows: by popup index of the main menu, and the
// window's system menu where the window system offers one to the program (null otherwise).
struct HintPopups {
  std::array<const QMenu*, 5> MenuPopups{};
  const QMenu* SystemMenu = nullptr;
};

// The row of StatusHintTable that shows for the selection.
int ChooseHintRow(const MenuSelection& selection, const HintPopups& popups);

class StatLine : public QWidget {
  Q_OBJECT

 public:
  static constexpr QRgb HintBackground = qRgb(200, 200, 200);
  static constexpr QRgb ClassBackground = qRgb(192, 192, 192);

  StatLine(QWidget* parent, const HintPopups& popups);

  void ShowMenuHint(const MenuSelection& selection);
  // The row last shown, or nothing when the strip shows no hint.
  std::optional<int> ShownRow() const { return shownRow_; }
  // The area inside the border, in the widget's coordinates.
  QRect ClientRect() const { return rect().adjusted(1, 1, -1, -1); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  HintPopups popups_;
  std::optional<int> shownRow_;
};

}  // namespace zandorim
