#pragma once
// Runs zandorim-cli as a user does and collects what it printed.

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

struct CliRun {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

CliRun RunCli(std::initializer_list<std::string> args);
CliRun RunCli(const std::vector<std::string>& args);
// The same with standard error on a terminal of its own: Err is what the terminal showed.
// Nothing where the system offers no terminal.
std::optional<CliRun> RunCliOnTerminal(std::initializer_list<std::string> args);
