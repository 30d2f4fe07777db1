#include "StartOptions.h"

namespace zandorim {

StartOptions ParseStartOptions(std::span<const std::string_view> words) {
  if (words.empty()) return {};
  if (words.size() == 1 && words[0] == "--help") return {StartAction::Help, {}};
  if (words.size() == 1 && words[0] == "--version") return {StartAction::Version, {}};
  // A single operand; "--" lets a name begin with '-'.
  if (words.size() == 2 && words[0] == "--") return {StartAction::Run, std::string(words[1])};
  if (words.size() == 1 && !words[0].starts_with('-')) return {StartAction::Run, std::string(words[0])};
  return {StartAction::WrongUse, {}};
}

std::string StartUsage() {
  return "usage: zandorim [FILE.net]\n"
         "       zandorim --help | --version\n";
}

std::string VersionText() { return "zandorim " ZANDORIM_VERSION "\n"; }

}  // namespace zandorim
