#pragma once
// The menu "ZANMENU" of the main window: five popups of items, each item with its command
// number, its text ("\t" parts the key hint from the name) and its state in the resource.
// An item grayed here is never enabled; separators have command 0.

#include <cstdint>
#include <span>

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
    {1, "&Open... \tF3", false},
    {2, "&Save \tF2", false},
    {3, "Save &As... \tShift+F2", false},
    {0, nullptr, false},
    {4, "&Get Info", false},
    {0, nullptr, false},
    {5, "&Print Analytic", true},
    {6, "Print &Reach. Graph", true},
    {0, nullptr, false},
    {7, "&Exit \tAlt+F4", false},
};

inline constexpr ZanMenuItem ZanMenuNetGraph[] = {
    {9, "&New  \tF4", false},
    {10, "&View/&Edit \tF7", false},
    {11, "&Analytic View \tCtrl+F7", false},
};

inline constexpr ZanMenuItem ZanMenuReachGraph[] = {
    {12, "&Rebuild \t ", false},
    {13, "&View \t", false},
    {19, "&Continue \t", false},
};

inline constexpr ZanMenuItem ZanMenuTools[] = {
    {90, "&Struct. Analysis", true},
    {91, "&Reach. Analysis", true},
};

inline constexpr ZanMenuItem ZanMenuHelp[] = {
    {14, "&Index \t F1", false},
    {16, "&Keyboard", false},
    {17, "&Commands", false},
    {18, "&Procedures", false},
    {15, "&Using Help", false},
    {0, nullptr, false},
    {8, "&About Zandorim", false},
};

// In popup order: 0 File, 1 Net Graph, 2 Reach. Graph, 3 Tools, 4 Help.
inline constexpr ZanMenuPopup ZanMenu[] = {
    {"&File", ZanMenuFile},
    {"&Net Graph", ZanMenuNetGraph},
    {"&Reach. Graph", ZanMenuReachGraph},
    {"&Tools", ZanMenuTools},
    {"&Help", ZanMenuHelp},
};
