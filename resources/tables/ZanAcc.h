#pragma once
// The accelerator table "ZANACC": virtual keys and the commands they send. Save As has
// Ctrl+F2 here although its menu text says Shift+F2; both Save keys belong to grayed items
// and so never act.

#include <cstdint>

struct ZanAccelerator {
  const char* Key;  // in the portable notation of key sequences
  uint16_t Command;
};

inline constexpr ZanAccelerator ZanAcc[] = {
    {"F3", 1}, {"F2", 2}, {"Ctrl+F2", 3}, {"F4", 9}, {"F7", 10}, {"Ctrl+F7", 11}, {"Alt+F4", 7}, {"F1", 14},
};
