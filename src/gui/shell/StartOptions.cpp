/*
 * Sorts the program's command line into one action with an optional file, and builds the texts
 * that answer it. WithoutQtOptions filters the raw words first; ParseStartOptions then accepts a
 * few exact shapes and calls the rest WrongUse. The filtered words are views into the caller's
 * characters, which must outlive them.
 */
#include "StartOptions.h"

#include <algorithm>
#include <array>

namespace zandorim {

StartOptions ParseStartOptions(std::span<const std::string_view> words) {
  if (words.empty()) return {};
  if (words.size() == 1 && words[0] == "--help") return {StartAction::Help, {}};
  if (words.size() == 1 && words[0] == "--version") return {StartAction::Version, {}};
  // A single operand; "--" lets a name begin with '-'.
  if (words.size() == 2 && words[0] == "--") return {StartAction::Run, std::string(words[1])};
  // An empty word also passes here and gives Run with an empty File, the same as no words; a lone
  // "-" falls through to WrongUse.
  if (words.size() == 1 && !words[0].starts_with('-')) return {StartAction::Run, std::string(words[0])};
  return {StartAction::WrongUse, {}};
}

std::string StartUsage() {
  return "usage: zandorim [FILE.net]\n"
         "       zandorim --help | --version\n";
}

std::string VersionText() { return "zandorim " ZANDORIM_VERSION "\n"; }

namespace {

// Qt's command-line options (QGuiApplication, QApplication, the xcb platform); Qt reads
// each with one dash or two.
constexpr std::array<std::string_view, 15> QtOptionsWithValue{
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon", "qwindowtitle",
    "session", "display", "geometry", "style", "stylesheet", "name", "title", "qmljsdebugger"};
constexpr std::array<std::string_view, 5> QtFlags{"reverse", "widgetcount", "nograb", "dograb", "sync"};

bool Among(auto& names, std::string_view name) { return std::find(names.begin(), names.end(), name) != names.end(); }

}  // namespace

std::vector<std::string_view> WithoutQtOptions(std::span<const std::string_view> words) {
  std::vector<std::string_view> kept;
  for (size_t i = 0; i < words.size(); ++i) {
    std::string_view name = words[i];
    if (name == "--") {  // what follows is the program's own
      // The "--" itself is kept, since ParseStartOptions needs it to accept a name such as
      // "-a.net".
      kept.insert(kept.end(), words.begin() + std::ptrdiff_t(i), words.end());
      break;
    }
    if (!name.starts_with('-') || name == "-") {
      kept.push_back(name);
      continue;
    }
    name.remove_prefix(name.starts_with("--") ? 2 : 1);
    const size_t equals = name.find('=');
    // For "--style=fusion" the name is now "style=fusion", equals is 5 and "style" matches, so
    // this one word is dropped.
    if (equals != std::string_view::npos && Among(QtOptionsWithValue, name.substr(0, equals))) continue;
    if (Among(QtFlags, name)) continue;
    // With "-platform offscreen" the extra step skips the value; a last "-platform" without one is
    // kept and ends as WrongUse.
    if (Among(QtOptionsWithValue, name) && i + 1 < words.size()) {
      ++i;
      continue;
    }
    kept.push_back(words[i]);
  }
  return kept;
}

std::string StartHelp() {
  return "zandorim: a desktop workbench for Petri nets. It opens a net (a NET file and the picture file\n"
         "beside it), edits it as a graph, builds and draws its reachability tree and analyses it;\n"
         "zandorim-cli does the same without windows.\n\n" +
         StartUsage();
}

}  // namespace zandorim
