#pragma once
// The accelerator table "ZANACC": virtual keys and the commands they send. Save As has
// Ctrl+F2 here although its menu text says Shift+F2; Shift+F2, the key the menu shows, is
// bound too, after it. A command with two keys lists its first key first.

#include <cstdint>

#include "CommandNumbers.h"

struct ZanAccelerator {
  const char* Key;  // in the portable notation of key sequences
  uint16_t Command;
};

inline constexpr ZanAccelerator ZanAcc[] = {
    {"F3", CmOpen},     {"F2", CmSave},        {"Ctrl+F2", CmSaveAs},       {"Shift+F2", CmSaveAs},
    {"F4", CmNew},      {"F7", CmViewEdit},    {"Ctrl+F7", CmAnalyticView}, {"Alt+F4", CmExit},
    {"F1", CmHelpIndex},
};
