#pragma once
// Runs zandorim-cli as a user does and collects what it printed.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "AddressSpace.h"

namespace zandorim {

struct CliRun {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

CliRun RunCli(std::initializer_list<std::string> args);

// How a run is limited: as on a full disk (no file may grow beyond FileBytes), with little
// memory (no more than MemoryBytes of address space), or with standard output into a given
// file (such as /dev/full). 0 and empty leave a limit off.
struct CliLimits {
  uint64_t FileBytes = 0;
  uint64_t MemoryBytes = 0;
  std::string Out;
};
CliRun RunCliWith(const CliLimits& limits, const std::vector<std::string>& args);
// The same with standard error on a terminal of its own: Err is what the terminal showed.
// Nothing where the system offers no terminal.
std::optional<CliRun> RunCliOnTerminal(std::initializer_list<std::string> args);

}  // namespace zandorim
