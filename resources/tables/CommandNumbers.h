#pragma once
// The command numbers of the program's menus, each said once: the menu, accelerator and hint
// tables beside this file, the windows that carry the commands out and their tests all name
// them from here. An action carries its number as its data; the status line finds an item's
// hint by it.

// The main window's menu "ZANMENU".
enum ZanCommand : int {
  CmOpen = 1, CmSave = 2, CmSaveAs = 3, CmGetInfo = 4, CmPrintAnalytic = 5, CmPrintReachGraph = 6,
  CmExit = 7, CmAbout = 8, CmNew = 9, CmViewEdit = 10, CmAnalyticView = 11, CmRebuild = 12,
  CmViewReachGraph = 13, CmHelpIndex = 14, CmUsingHelp = 15, CmKeyboard = 16, CmCommands = 17,
  CmProcedures = 18, CmContinue = 19, CmStructAnalysis = 90, CmReachAnalysis = 91,
};

// The viewer's menus "&Print" (grayed), "&Zoom" and "F&ind". A popup's own number, on its
// title, gives the popup's hint.
enum ViewerCommand : int {
  CmPrint = 100,
  CmZoomIn = 101, CmZoomOut = 102, CmNormalSize = 103, CmFitToWindow = 104, ZoomPopupHint = 109,
  CmFindMenu = 111, CmGoToNode = 112, CmNextHangs = 113, CmNextUnbound = 114, CmFindMarking = 115,
  CmNextMarking = 116,
};

// The controls of the Reach. Analysis window's formulas, whose hints show on the status line
// while the pointer is over one or it has the focus.
enum ReachAnalysisControl : int {
  HintFormulaField = 120, HintCheckFormula = 121, HintFormulaList = 122, HintPlayFormula = 123,
};

// The main window's system menu, whose items have hints too.
enum SystemCommand : int {
  ScSize = 0xF000, ScMove = 0xF010, ScMinimize = 0xF020, ScMaximize = 0xF030, ScClose = 0xF060,
  ScRestore = 0xF120, ScTaskList = 0xF130,
};
