#pragma once
// The program's command line:
//   zandorim             starts with no net
//   zandorim FILE.net    starts and opens the file, as Open does
//   zandorim --help      the usage on standard output
//   zandorim --version   the program's name and version on standard output
// Anything else is a wrong command line: the usage on standard error, exit 2. Qt's own
// options (-platform, -style, ...) are taken out before the rest is read.

#include <span>
#include <string>
#include <string_view>

namespace zandorim {

enum class StartAction { Run, Help, Version, WrongUse };

struct StartOptions {
  StartAction Action = StartAction::Run;
  std::string File;  // for Run: the NET file to open, or empty
};

// The words after the program's name.
StartOptions ParseStartOptions(std::span<const std::string_view> words);

std::string StartUsage();
std::string VersionText();  // "zandorim VERSION"

}  // namespace zandorim
