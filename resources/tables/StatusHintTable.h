#pragma once
// StatusHintTable: the status line's hint for every menu item and popup, 38 rows of an id
// and a text of at most 79 characters. Ids 1..19, 90, 91 are the menu's command numbers and
// ids from 0xF000 on the system menu's commands; rows 1..6 belong to the popups, which are
// found by their menu, never by these ids. Row 0 is the blank of a closed menu. The rows after
// the first 38 belong to the viewer's menu, whose popups are found by these ids (its commands
// from 100 on, each popup's number on its title).

#include <cstdint>

struct HintRow {
  uint16_t Id;
  const char* Text;
};

inline constexpr int HintRowCount = 49;

inline constexpr HintRow StatusHintTable[HintRowCount] = {
    {0xFFFF, ""},
    {21, "  Window control commands for the ZANDORIM window"},
    {22, "  File management commands: Open, Save, Print, etc."},
    {23, "  Creating, view and analytic for Petri net graph"},
    {20, "  Rebuild or view existing reachability graph"},
    {98, "  Structure and Reachability Analysis"},
    {99, "  Access online Help"},
    {1, "  Locate and open a file"},
    {2, "  Save the current network"},
    {3, "  Save the current network under a new name"},
    {4, "  Display the general system information"},
    {5, "  Print the analytic for current network"},
    {6, "  Print the reachability graph for current network"},
    {7, "  Exit ZANDORIM"},
    {8, "  Display version and copyright information"},
    {9, "  Greating a graphic image of network"},
    {10, "  View a graphic image of current network"},
    {11, "  View analytic for current network"},
    {12, "  Rebuild reachability graph for current network"},
    {13, "  View reachability graph for current network"},
    {19, "  Continue reachability analysis"},
    {90, "  Structure classification Analysis"},
    {91, "  Reachability analysis"},
    {14, "  Display an index of Help topics"},
    {15, "  Display information about using the Help System"},
    {16, "  Display information about using a special keys"},
    {17, "  Display the Zandorim menu commands description"},
    {18, "  Display information about Zandorim services"},
    {0xF000, "  Change the size of the main ZANDORIM window"},
    {0xF010, "  Move the main ZANDORIM window on the Windows desktop"},
    {0xF020, "  Iconize the main ZANDORIM window"},
    {0xF030, "  Enlarges the ZANDORIM window to full size"},
    {0xF060, "  Exit ZANDORIM"},
    {0xF120, "  Restore the ZANDORIM window to its previous size"},
    {0xF130, "  Switches to the task list"},
    {0, ""},
    {0, ""},
    {0, ""},
    {111, "  Find a node by its number, its condition or its marking"},
    {112, "  Show the node of a level and number"},
    {113, "  Find the next node whose condition is HANGS"},
    {114, "  Find the next node whose condition is UNBOUND"},
    {115, "  Find the next node whose marking matches a pattern"},
    {116, "  Find the next node whose marking matches the last pattern"},
    {109, "  Zoom the view of the reachability graph in and out"},
    {101, "  Enlarge the view of the reachability graph"},
    {102, "  Reduce the view of the reachability graph to show more of it"},
    {103, "  Show the reachability graph at its normal size"},
    {104, "  Show the whole reachability graph in the window"},
};
