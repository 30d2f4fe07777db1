// The options that every command exploring a state space takes alike.

#include <limits>

#include "CliCommands.h"
#include "analysis/MemoryLimit.h"
#include "base/WorkerPool.h"

namespace zandorim::cli {

// The range checked here lets the other functions convert the value without checks of their own.
// Left out, the option stays empty and ThreadCount takes DefaultThreads().
CliOption CliThreads() {
  return CliInteger("--threads", "N", 1, 1024, "the threads that explore (1 to 1024); default: one a core");
}

CliOption CliMemoryLimit() {
  return CliInteger("--memory-limit", "MB", 1, 1 << 30,
                    "the memory the program may hold at its peak, in MB; default: three quarters of the memory available");
}

int ThreadCount(const CliArguments& a) { return a.Integer("--threads").value_or(DefaultThreads()); }

// The limit is the process's: its peak resident memory stays within it (EngineMemoryLimit).
size_t MemoryLimitBytes(const CliArguments& a) {
  // Megabytes become bytes by a shift of 20 bits, so 512 gives 536870912. The cast to size_t comes
  // first: shifted as an int, 2048 would already overflow, while the option allows up to 1 << 30.
  const std::optional<int> megabytes = a.Integer("--memory-limit");
  return EngineMemoryLimit(megabytes ? size_t(*megabytes) << 20 : DefaultMemoryLimit(), ThreadCount(a));
}

CliOption CliTimeLimit() {
  return CliInteger("--time-limit", "SECONDS", 1, 1 << 30,
                    "the answers not certain after SECONDS are not given; default: no limit");
}

// An option left out gives 0, which stands for no limit. It cannot be confused with a given value,
// as those start at 1.
double TimeLimitSeconds(const CliArguments& a) { return double(a.Integer("--time-limit").value_or(0)); }

CliOption CliSeed() {
  return CliInteger("--seed", "N", 0, std::numeric_limits<int>::max(),
                    "the seed of the random walks; the same seed gives the same answers; default: 0");
}

uint64_t SeedOf(const CliArguments& a) { return uint64_t(a.Integer("--seed").value_or(0)); }

}  // namespace zandorim::cli
