#pragma once
// Runs zandorim-cli as a user does and collects what it printed.

#include <initializer_list>
#include <string>

struct CliRun {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

CliRun RunCli(std::initializer_list<std::string> args);
