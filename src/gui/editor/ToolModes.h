#pragma once
// The editor's tool modes: the commands of the toolbar buttons, what the mode strip shows
// in each and which cursor the canvas takes.

#include <cstdint>

enum class EditorCursor { CR1, CR2, CR3, CR4, CR5, Fire };

struct ToolModeInfo {
  int16_t Command;
  const char* StripText;
  EditorCursor Cursor;
};

// Modes 500 to 506, and 508, the token game, whose button (bitmap 19) follows the eight of
// the toolbar's table. Command 507 (" Printing graph", bitmap 18) has a button but no mode: it
// prints or exports the net.
inline constexpr int16_t CommandPrintGraph = 507;
inline constexpr ToolModeInfo kToolModes[] = {
    {500, " Position", EditorCursor::CR1},
    {501, " Transition", EditorCursor::CR1},
    {502, " Edge from position to transition", EditorCursor::CR2},
    {503, " Edge from transition to position", EditorCursor::CR2},
    {504, " Change marking", EditorCursor::CR3},
    {505, " Move vertices", EditorCursor::CR5},
    {506, " Delete vertices", EditorCursor::CR4},
    {508, " Firing transitions", EditorCursor::Fire},
};

// The mode's entry, or null for a number that is no mode (0 while a build runs).
inline const ToolModeInfo* FindToolMode(int16_t mode) {
  for (const ToolModeInfo& info : kToolModes)
    if (info.Command == mode) return &info;
  return nullptr;
}

// What a toolbar button is called in its tip: the strip text of its mode, and for 507 the
// printing it stands for; null for a command of no button.
inline const char* ToolButtonName(int16_t command) {
  if (const ToolModeInfo* mode = FindToolMode(command)) return mode->StripText;
  return command == 507 ? " Printing graph" : nullptr;
}
