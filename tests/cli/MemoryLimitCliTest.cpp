// --memory-limit as the resident memory of the whole process: whatever explores or builds, on
// one thread or several, the program's peak stays within 5 % of the limit, and the limit is
// what stops it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "GeneratedNets.h"
#include "TestFiles.h"

namespace zandorim {

namespace {

struct PeakRun {
  int ExitCode = -1;
  uint64_t PeakBytes = 0;  // the child's largest resident set
};

// Runs zandorim-cli with its output thrown away and reads the peak of its resident memory.
PeakRun RunMeasured(std::vector<std::string> args) {
  args.insert(args.begin(), ZANDORIM_CLI);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return {};
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, uint64_t(usage.ru_maxrss) * 1024};
}

struct LimitCase {
  const char* name;
  std::vector<std::string> args;  // after the net
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class MemoryLimitCli : public testing::TestWithParam<LimitCase> {};

TEST_P(MemoryLimitCli, HoldsThePeakResidentMemoryOfTheProcessWithinTheLimit) {
  if (!MemoryLimitsWork()) GTEST_SKIP() << "the sanitizers hold memory of their own";
  TempDir dir;
  // 2^23 markings, far more than fit: the limit ends the work.
  const std::string net = dir.Write("t.net", TogglesNetText(23));
  constexpr uint64_t Limit = uint64_t(64) << 20;
  std::vector<std::string> args = GetParam().args;
  args.insert(args.begin() + 1, net);
  for (const char* word : {"--memory-limit", "64"}) args.push_back(word);
  const PeakRun run = RunMeasured(args);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_LE(run.PeakBytes, Limit + Limit / 20);
  EXPECT_GE(run.PeakBytes, Limit / 2);  // the work took what it was given
}

INSTANTIATE_TEST_SUITE_P(Commands, MemoryLimitCli,
                         testing::Values(LimitCase{"CheckOnOneThread", {"check", "--threads", "1"}},
                                         LimitCase{"CheckOnFourThreads", {"check", "--threads", "4"}},
                                         LimitCase{"ReachStatsOnFourThreads", {"reach", "--stats", "--threads", "4"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace zandorim
