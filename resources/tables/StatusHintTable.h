#pragma once
// StatusHintTable: the status line's hint for every menu item and popup, 38 rows of an id
// and a text of at most 79 characters. The ids are the main menu's command numbers
// (ZanCommand) and the system menu's (SystemCommand); rows 1..6 belong to the popups, which
// are found by their menu, never by these ids. Row 0 is the blank of a closed menu. The rows
// after the first 38 belong to the viewer's menu (ViewerCommand), whose popups are found by
// these ids (each popup's number on its title), and the last to the controls of the Reach.
// Analysis window (ReachAnalysisControl).

#include <cstdint>

#include "CommandNumbers.h"

struct HintRow {
  uint16_t Id;
  const char* Text;
};

inline constexpr int HintRowCount = 53;

inline constexpr HintRow StatusHintTable[HintRowCount] = {
    {0xFFFF, ""},
    {21, "  Window control commands for the ZANDORIM window"},
    {22, "  File management commands: Open, Save, Print, etc."},
    {23, "  Creating, view and analytic for Petri net graph"},
    {20, "  Rebuild or view existing reachability graph"},
    {98, "  Structure and Reachability Analysis"},
    {99, "  Access online Help"},
    {CmOpen, "  Locate and open a file"},
    {CmSave, "  Save the current network"},
    {CmSaveAs, "  Save the current network under a new name"},
    {CmGetInfo, "  Display the general system information"},
    {CmPrintAnalytic, "  Print the analytic for current network"},
    {CmPrintReachGraph, "  Print the reachability graph for current network"},
    {CmExit, "  Exit ZANDORIM"},
    {CmAbout, "  Display version and copyright information"},
    {CmNew, "  Greating a graphic image of network"},
    {CmViewEdit, "  View a graphic image of current network"},
    {CmAnalyticView, "  View analytic for current network"},
    {CmRebuild, "  Rebuild reachability graph for current network"},
    {CmViewReachGraph, "  View reachability graph for current network"},
    {CmContinue, "  Continue reachability analysis"},
    {CmStructAnalysis, "  Structure classification Analysis"},
    {CmReachAnalysis, "  Reachability analysis"},
    {CmHelpIndex, "  Display an index of Help topics"},
    {CmUsingHelp, "  Display information about using the Help System"},
    {CmKeyboard, "  Display information about using a special keys"},
    {CmCommands, "  Display the Zandorim menu commands description"},
    {CmProcedures, "  Display information about Zandorim services"},
    {ScSize, "  Change the size of the main ZANDORIM window"},
    {ScMove, "  Move the main ZANDORIM window on the Windows desktop"},
    {ScMinimize, "  Iconize the main ZANDORIM window"},
    {ScMaximize, "  Enlarges the ZANDORIM window to full size"},
    {ScClose, "  Exit ZANDORIM"},
    {ScRestore, "  Restore the ZANDORIM window to its previous size"},
    {ScTaskList, "  Switches to the task list"},
    {0, ""},
    {0, ""},
    {0, ""},
    {CmFindMenu, "  Find a node by its number, its condition or its marking"},
    {CmGoToNode, "  Show the node of a level and number"},
    {CmNextHangs, "  Find the next node whose condition is HANGS"},
    {CmNextUnbound, "  Find the next node whose condition is UNBOUND"},
    {CmFindMarking, "  Find the next node whose marking matches a pattern"},
    {CmNextMarking, "  Find the next node whose marking matches the last pattern"},
    {ZoomPopupHint, "  Zoom the view of the reachability graph in and out"},
    {CmZoomIn, "  Enlarge the view of the reachability graph"},
    {CmZoomOut, "  Reduce the view of the reachability graph to show more of it"},
    {CmNormalSize, "  Show the reachability graph at its normal size"},
    {CmFitToWindow, "  Show the whole reachability graph in the window"},
    {HintFormulaField, "  Type a CTL or LTL formula, such as AG (p1 + p2 <= 1) or G F fireable(t1)"},
    {HintCheckFormula, "  Check the formula on the reachable markings of the net"},
    {HintFormulaList, "  The formulas checked, with their verdicts and firing sequences"},
    {HintPlayFormula, "  Play the selected formula's firing sequence in the net editor"},
};
