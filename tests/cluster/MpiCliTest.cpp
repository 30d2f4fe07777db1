// zandorim-mpi as a user runs it under mpirun, against zandorim-cli on the same nets: the same
// texts, the limits and faults that end a run on every rank.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "TestFiles.h"

namespace zandorim {

namespace {

namespace fs = std::filesystem;

struct Ran {
  int ExitCode = -1;
  std::string Out, Err;
};

std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (const char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

Ran Shell(const std::string& command, const TempDir& dir) {
  const int status =
      std::system((command + " >" + Quoted(dir.File("out")) + " 2>" + Quoted(dir.File("err"))).c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(dir.Path() / "out"), ReadText(dir.Path() / "err")};
}

std::string Mpi(int ranks, const std::string& arguments) {
  return std::string(ZANDORIM_MPIRUN) + " -np " + std::to_string(ranks) + " " + ZANDORIM_MPI_TOOL + " " + arguments;
}

std::string Cli(const std::string& arguments) { return std::string(ZANDORIM_CLI) + " " + arguments; }

std::string Model(const std::string& name) { return std::string(ZANDORIM_TEST_DATA "/models/mcc/") + name + ".pnml"; }

// The net of a shared model as a NET file in the folder.
std::string ImportedNet(const std::string& name, const TempDir& dir) {
  const std::string net = dir.File(name + ".net");
  EXPECT_EQ(Shell(Cli("import " + Quoted(Model(name)) + " -o " + Quoted(net)), dir).ExitCode, 0);
  return net;
}

// A contest folder holding the model (a shared contest model, or a file of the test data).
std::string ModelFolder(const std::string& name, const TempDir& dir, const std::string& file = "") {
  const fs::path folder = dir.Path() / name;
  fs::create_directories(folder);
  fs::create_symlink(file.empty() ? Model(name) : std::string(ZANDORIM_TEST_DATA "/models/") + file,
                     folder / "model.pnml");
  return folder.string();
}

std::string WithoutTime(const std::string& text) {
  std::istringstream lines(text);
  std::string kept;
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("time ", 0) != 0) kept += line + "\n";
  return kept;
}

struct ReachCase {
  const char* name;
  const char* model;
  int ranks;
};
const ReachCase kReachCases[] = {{"FmsOn2Ranks", "FMS-PT-00002", 2}, {"PhilosophersOn4Ranks", "Philosophers-PT-000010", 4}};
class MpiReach : public testing::TestWithParam<ReachCase> {};

TEST_P(MpiReach, PrintsTheStatisticsOfZandorimCli) {
  TempDir dir;
  const std::string net = ImportedNet(GetParam().model, dir);
  const Ran single = Shell(Cli("reach " + Quoted(net) + " --stats"), dir);
  const Ran shared = Shell(Mpi(GetParam().ranks, "reach " + Quoted(net) + " --stats --threads 1"), dir);
  ASSERT_EQ(shared.ExitCode, 0) << shared.Err;
  EXPECT_EQ(WithoutTime(shared.Out), WithoutTime(single.Out));
  EXPECT_NE(shared.Out.find("\ntime "), std::string::npos);
}
INSTANTIATE_TEST_SUITE_P(Models, MpiReach, testing::ValuesIn(kReachCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MpiMcc, AnswersAsZandorimCliWithAPathToADeadlock) {
  TempDir dir;
  const std::string philosophers = ModelFolder("Philosophers-PT-000005", dir);
  const Ran space = Shell(Mpi(4, "mcc " + Quoted(philosophers) + " StateSpace --threads 1"), dir);
  ASSERT_EQ(space.ExitCode, 0) << space.Err;
  EXPECT_EQ(space.Out, Shell(Cli("mcc " + Quoted(philosophers) + " StateSpace"), dir).Out);
  // Five philosophers holding their left forks: the shortest way there takes five firings.
  const Ran dead = Shell(Mpi(2, "mcc " + Quoted(philosophers) + " ReachabilityDeadlock --threads 1"), dir);
  ASSERT_EQ(dead.ExitCode, 0) << dead.Err;
  const std::string verdict = "FORMULA ReachabilityDeadlock TRUE TECHNIQUES EXPLICIT\n";
  ASSERT_EQ(dead.Out.substr(0, verdict.size()), verdict);
  std::istringstream witness(dead.Out.substr(verdict.size()));
  std::string word;
  witness >> word;
  EXPECT_EQ(word, "WITNESS");
  witness >> word;
  int steps = 0;
  while (witness >> word) ++steps;
  EXPECT_EQ(steps, 5);
}

// Nets the P-semiflows do not bound: Eratosthenes' places are weighed by none but one, and
// MultiME is unbounded, which both tools say without building the graph.
struct UnweighedCase {
  const char* name;
  const char* file;
  const char* examination;
};
const UnweighedCase kUnweighedCases[] = {{"SieveStateSpace", "mcc/Eratosthenes-PT-010.pnml", "StateSpace"},
                                         {"UnboundedStateSpace", "mist/MultiME.pnml", "StateSpace"}};
class MpiMccUnweighed : public testing::TestWithParam<UnweighedCase> {};
TEST_P(MpiMccUnweighed, AnswersAsZandorimCliOnNetsTheSemiflowsDoNotBound) {
  TempDir dir;
  const std::string folder = ModelFolder(GetParam().name, dir, GetParam().file);
  const std::string command = "mcc " + Quoted(folder) + " " + GetParam().examination;
  const Ran shared = Shell(Mpi(2, command + " --threads 1"), dir);
  ASSERT_EQ(shared.ExitCode, 0) << shared.Err;
  const Ran single = Shell(Cli(command), dir);
  EXPECT_EQ(shared.Out, single.Out);
  if (single.Out.find("CANNOT_COMPUTE") != std::string::npos)
    EXPECT_NE(shared.Err.find("the net is unbounded"), std::string::npos) << shared.Err;
}
INSTANTIATE_TEST_SUITE_P(Nets, MpiMccUnweighed, testing::ValuesIn(kUnweighedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MpiReach, RefusesNetsThatMayNeedOmegaInTheTree) {
  TempDir dir;
  const std::string net = dir.File("grow.net");
  std::ofstream(net) << "NET 2 1 1 0 p1 | p1 p2 |\n";
  const Ran shared = Shell(Mpi(2, "reach " + Quoted(net) + " --stats --threads 1"), dir);
  EXPECT_NE(shared.ExitCode, 0);
  EXPECT_NE(shared.Err.find("zandorim-cli reach"), std::string::npos) << shared.Err;
}

TEST(MpiReachLimits, OneRankOutOfMemoryStopsTheRunWithOneMessage) {
  TempDir dir;
  const std::string net = ImportedNet("Philosophers-PT-000010", dir);
  const Ran run = Shell(Mpi(2, "reach " + Quoted(net) + " --stats --threads 1 --memory-limit 1"), dir);
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Out, "");
  const std::string message = "reached its memory limit of 1 MB";
  const size_t at = run.Err.find(message);
  ASSERT_NE(at, std::string::npos) << run.Err;
  EXPECT_EQ(run.Err.find(message, at + 1), std::string::npos) << run.Err;
}

// A file of /proc, empty when its process ended meanwhile.
std::string ProcText(const fs::path& path) {
  try {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  } catch (const std::exception&) {
    return {};
  }
}

// The process of the given rank of a run of zandorim-mpi on the net, once it has worked for a
// while; 0 when it ended before.
pid_t BusyRank(int rank, const std::string& net, pid_t run) {
  const std::string environment = "OMPI_COMM_WORLD_RANK=" + std::to_string(rank);
  while (waitpid(run, nullptr, WNOHANG) == 0) {
    std::error_code error;
    for (fs::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
      const fs::directory_entry& entry = *it;
      const std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      const std::string words = ProcText(entry.path() / "cmdline");
      const std::string variables = ProcText(entry.path() / "environ");
      std::istringstream stat(ProcText(entry.path() / "stat"));
      if (words.find("zandorim-mpi") == std::string::npos || words.find(net) == std::string::npos ||
          variables.find(environment + '\0') == std::string::npos)
        continue;
      // Field 14 of stat: the user time in ticks; a fifth of a second is well inside the build.
      std::string field;
      for (int k = 0; k < 14 && stat >> field; ++k) {
      }
      if (std::atol(field.c_str()) >= sysconf(_SC_CLK_TCK) / 5) return pid_t(std::stol(name));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return 0;
}

TEST(MpiReachLimits, ARankKilledMidBuildEndsTheRun) {
  TempDir dir;
  const std::string net = ImportedNet("Kanban-PT-00005", dir);
  const pid_t run = fork();
  if (run == 0) {
    const std::string command = "exec " + Mpi(2, "reach " + Quoted(net) + " --stats --threads 1") + " >" +
                                Quoted(dir.File("out")) + " 2>" + Quoted(dir.File("err"));
    execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
    _exit(127);
  }
  const pid_t rank = BusyRank(1, net, run);
  ASSERT_NE(rank, 0) << "the run ended before its rank 1 was seen at work";
  kill(rank, SIGKILL);
  // The others must not wait for it: the run ends (a bound far above the seconds it takes).
  int status = 0;
  for (int tenths = 0; tenths < 600 && waitpid(run, &status, WNOHANG) == 0; ++tenths)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  if (waitpid(run, &status, WNOHANG) == 0 && !WIFEXITED(status)) {
    kill(run, SIGKILL);
    waitpid(run, &status, 0);
    FAIL() << "the run still waited a minute after its rank 1 was killed";
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
  EXPECT_EQ(ReadText(dir.Path() / "out"), "");
  EXPECT_NE(ReadText(dir.Path() / "err").find("zandorim-mpi: the run was stopped"), std::string::npos)
      << ReadText(dir.Path() / "err");
}

}  // namespace

}  // namespace zandorim
