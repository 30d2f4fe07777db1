#pragma once
// The menu "ZANMENU" of the main window: five popups of items, each item with its command
// number, its text ("\t" parts the key hint from the name) and its state in the resource.
// An item grayed here is never enabled; separators have command 0.

#include <cstdint>
#include <span>

#include "CommandNumbers.h"

struct ZanMenuItem {
  uint16_t Command;  // 0 for a separator
  const char* Text;
  bool Grayed;
};

struct ZanMenuPopup {
  const char* Title;
  std::span<const ZanMenuItem> Items;
};

inline constexpr ZanMenuItem ZanMenuFile[] = {
    {CmOpen, "&Open... \tF3", false},
    {CmSave, "&Save \tF2", false},
    {CmSaveAs, "Save &As... \tShift+F2", false},
    {0, nullptr, false},
    {CmGetInfo, "&Get Info", false},
    {0, nullptr, false},
    {CmPrintAnalytic, "&Print Analytic", true},
    {CmPrintReachGraph, "Print &Reach. Graph", true},
    {0, nullptr, false},
    {CmExit, "&Exit \tAlt+F4", false},
};

inline constexpr ZanMenuItem ZanMenuNetGraph[] = {
    {CmNew, "&New  \tF4", false},
    {CmViewEdit, "&View/&Edit \tF7", false},
    {CmAnalyticView, "&Analytic View \tCtrl+F7", false},
};

inline constexpr ZanMenuItem ZanMenuReachGraph[] = {
    {CmRebuild, "&Rebuild \t ", false},
    {CmViewReachGraph, "&View \t", false},
    {CmContinue, "&Continue \t", false},
};

inline constexpr ZanMenuItem ZanMenuTools[] = {
    {CmStructAnalysis, "&Struct. Analysis", true},
    {CmReachAnalysis, "&Reach. Analysis", true},
};

inline constexpr ZanMenuItem ZanMenuHelp[] = {
    {CmHelpIndex, "&Index \t F1", false},
    {CmKeyboard, "&Keyboard", false},
    {CmCommands, "&Commands", false},
    {CmProcedures, "&Procedures", false},
    {CmUsingHelp, "&Using Help", false},
    {0, nullptr, false},
    {CmAbout, "&About Zandorim", false},
};

// In popup order: 0 File, 1 Net Graph, 2 Reach. Graph, 3 Tools, 4 Help.
inline constexpr ZanMenuPopup ZanMenu[] = {
    {"&File", ZanMenuFile},
    {"&Net Graph", ZanMenuNetGraph},
    {"&Reach. Graph", ZanMenuReachGraph},
    {"&Tools", ZanMenuTools},
    {"&Help", ZanMenuHelp},
};
