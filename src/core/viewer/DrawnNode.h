#pragma once
// DrawnNode: what the viewer keeps of one node of the reachability graph it draws, and where
// the node lies in the viewer's picture.
//
// Columns are 45 pixels apart and levels 70 pixels apart: the node numbered n on level l is
// centred at (n × 45, l × 70). Coordinates are kept wider than 16 bits so that a node far
// outside the picture never wraps round onto it.

#include <array>
#include <cstdint>
#include <string_view>

namespace zandorim {

inline constexpr int NodeColumnWidth = 45;
inline constexpr int NodeLevelHeight = 70;
inline constexpr int NodeRadius = 8;

// The places whose markings a GraphFile carries: slots 0..999 (slot 0 unused).
inline constexpr int DrawnMarkingSlots = 1000;

// "ANCESTOR", "EXIST", "HANGS" or "UNBOUND" for the condition codes 0..3, empty otherwise.
std::string_view ConditionText(int16_t condition);

struct DrawnNode {
  int X = 0;  // Number × 45
  int Y = 0;  // Level × 70
  int16_t Condition = 0;
  std::array<int16_t, DrawnMarkingSlots> Marking{};  // slot k: tokens of place k, -1 = ω
  int16_t Transition = 0;
  int32_t Ancestor = 0;  // beyond 32767 when the level before is that wide
  int16_t Level = 0;
  int32_t Number = 0;

  std::string_view ConditionName() const { return ConditionText(Condition); }
};

// Centre of the node numbered `number` on level `level`.
constexpr int NodeX(int number) { return number * NodeColumnWidth; }
constexpr int NodeY(int level) { return level * NodeLevelHeight; }

}  // namespace zandorim
