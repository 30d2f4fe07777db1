#pragma once
// The accelerator table "ZANACC": virtual keys and the commands they send. Save As has
// Ctrl+F2 here although its menu text says Shift+F2; Shift+F2, the key the menu shows, is
// bound too, after it. A command with two keys lists its first key first.

#include <cstdint>

struct ZanAccelerator {
  const char* Key;  // in the portable notation of key sequences
  uint16_t Command;
};

inline constexpr ZanAccelerator ZanAcc[] = {
    {"F3", 1}, {"F2", 2}, {"Ctrl+F2", 3}, {"Shift+F2", 3}, {"F4", 9}, {"F7", 10}, {"Ctrl+F7", 11}, {"Alt+F4", 7}, {"F1", 14},
};
