#pragma once
// The program's command line:
//   zandorim             starts with no net
//   zandorim FILE.net    starts and opens the file, as Open does
//   zandorim --help      what the program is and its usage on standard output
//   zandorim --version   the program's name and version on standard output
// Anything else is a wrong command line: the usage on standard error, exit 2. Qt's own
// options (-platform, -style, ...) are taken out before the rest is read; all of this is
// answered before the windows start, so also without a display.

#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// The words without Qt's own options and their values ("-platform offscreen", "--style=fusion",
// "-reverse"), as Qt takes them out once it starts.
std::vector<std::string_view> WithoutQtOptions(std::span<const std::string_view> words);

// What --help prints: a line on what the program is, then the usage.
std::string StartHelp();

}  // namespace zandorim
