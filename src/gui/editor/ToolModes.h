#pragma once
// The editor's tool modes: the commands of the toolbar buttons, what the mode strip shows
// in each and which cursor the canvas takes.

#include <cstdint>

#include "editor/ToolModeNumber.h"

namespace zandorim {

enum class EditorCursor { CR1, CR2, CR3, CR4, CR5, Fire };

struct ToolModeInfo {
  int16_t Command;
  const char* StripText;
  EditorCursor Cursor;
};

// Modes 500 to 506, and 508, the token game, whose button (bitmap 19) follows the eight of
// the toolbar's table. ModePrint (" Printing graph", bitmap 18) has a button but no mode: it
// prints or exports the net.
inline constexpr ToolModeInfo kToolModes[] = {
    {ModePosition, " Position", EditorCursor::CR1},
    {ModeTransition, " Transition", EditorCursor::CR1},
    {ModeEdgeFromPosition, " Edge from position to transition", EditorCursor::CR2},
    {ModeEdgeFromTransition, " Edge from transition to position", EditorCursor::CR2},
    {ModeMarking, " Change marking", EditorCursor::CR3},
    {ModeMove, " Move vertices", EditorCursor::CR5},
    {ModeDelete, " Delete vertices", EditorCursor::CR4},
    {ModeFire, " Firing transitions", EditorCursor::Fire},
};

// The mode's entry, or null for a number that is no mode (0 while a build runs).
inline const ToolModeInfo* FindToolMode(int16_t mode) {
  for (const ToolModeInfo& info : kToolModes)
    if (info.Command == mode) return &info;
  return nullptr;
}

// What a toolbar button is called in its tip: the strip text of its mode, and for ModePrint
// the printing it stands for; null for a command of no button.
inline const char* ToolButtonName(int16_t command) {
  if (const ToolModeInfo* mode = FindToolMode(command)) return mode->StripText;
  return command == ModePrint ? " Printing graph" : nullptr;
}

}  // namespace zandorim
