#pragma once
// ContestHarness: what `mcc` is asked, from its operands (DIR EXAMINATION) or, without them,
// from the variables the contest's harness sets when it runs BenchKit_head.sh in the model's
// folder:
//   BK_EXAMINATION         the examination
//   BK_TIME_CONFINEMENT    the seconds the run may take
//   BK_MEMORY_CONFINEMENT  the megabytes it may hold
//   BK_INPUT               the model's name, which the messages give
// The folder is then the working directory. The run keeps a tenth of the time (at least three
// seconds) to print what it found before the harness ends it, and holds its resident memory
// within nine tenths of the confinement (as --memory-limit does), the rest being left to what
// the limit does not reach (the state equation's solver). --time-limit and --memory-limit,
// where given, hold instead.

#include <cstddef>
#include <string>

#include "CommandRegistry.h"

namespace zandorim::cli {

struct MccRequest {
  std::string Dir;
  std::string Examination;
  double Seconds = 0;      // 0: no limit
  size_t MemoryBytes = 0;  // for the graph
  bool FromHarness = false;
  std::string Model;  // BK_INPUT, where the harness gave it
};

// WrongUse when the operands are neither both there nor both missing, or when a variable the
// harness must set is missing or no number.
Result<MccRequest> MccRequestOf(const CliArguments& a);

// The limits the harness's confinements leave for the work (see above).
double HarnessSeconds(long long confinementSeconds);
size_t HarnessMemoryBytes(long long confinementMegabytes);

}  // namespace zandorim::cli
