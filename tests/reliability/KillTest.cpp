// A build of the command-line tool killed at any moment, fresh or resumed, leaves a GraphFile
// that is the start of the finished one, keeps the levels it resumed from, and Continue
// then ends with the bytes of a build that was never killed.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

#include "CliRunner.h"
#include "TestFiles.h"

namespace zandorim {

namespace {

// 30 tokens going round three places: 63 levels of up to 60 nodes, 1396 records in all.
constexpr const char* kNet = "NET 3 3 30 0 0 p1 | p2 | p2 | p3 | p3 | p1 |";

std::vector<uint8_t> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(std::filesystem::exists(path) ? std::filesystem::file_size(path) : 0);
  in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  return bytes;
}

class KillTest : public testing::Test {
 protected:
  KillTest() : net(dir.Write("cycle.net", kNet)), graphFile(dir.File("cycle.grp")) {}

  size_t GraphFileSize() const {
    std::error_code none;
    const auto size = std::filesystem::file_size(graphFile, none);
    return none ? 0 : size_t(size);
  }

  // Runs zandorim-cli reach on the net with the arguments and kills it at a moment chosen at
  // random while its GraphFile grows from `from` bytes to the end; true when it was killed.
  bool RunKilled(std::vector<std::string> args, size_t from) {
    // The moment: the file has grown past a random size, and then a random instant more.
    const size_t past = from + random() % std::max<size_t>(whole.size() - std::min(from, whole.size()), 1);
    const auto extra = std::chrono::microseconds(random() % 300);
    args.insert(args.begin(), {ZANDORIM_CLI, "reach", net});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, ZANDORIM_CLI, &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << ZANDORIM_CLI;
      return false;
    }
    int status = 0;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (GraphFileSize() > past || std::chrono::steady_clock::now() > giveUp) {
        std::this_thread::sleep_for(extra);
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return WIFSIGNALED(status);
      }
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return false;
  }

  // Continue to the end, as the user does after the kill.
  void Continue() const {
    const CliRun run = RunCli({"reach", net, "--entire", "--continue"});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
  }

  // The file a kill left is the start of the whole file, at least as long as the part kept.
  void ExpectStartOfWhole(size_t kept, const char* what) const {
    const std::vector<uint8_t> left = ReadWhole(graphFile);
    ASSERT_LE(left.size(), whole.size()) << what;
    EXPECT_GE(left.size(), kept) << what;
    EXPECT_TRUE(std::equal(left.begin(), left.end(), whole.begin())) << what << ": " << left.size() << " bytes";
  }

  TempDir dir;
  const std::string net;
  const std::string graphFile;
  std::vector<uint8_t> whole;
  std::mt19937 random{8};
};

TEST_F(KillTest, KilledBuildsFreshAndResumedEndAsAnUninterruptedOne) {
  ASSERT_EQ(RunCli({"reach", net, "--entire"}).ExitCode, 0);
  whole = ReadWhole(graphFile);
  ASSERT_EQ(whole.size(), 1396 * 2012u);

  int struck = 0;  // kills that left a file between the part kept and the whole
  for (int round = 0; round < 6; ++round) {
    std::filesystem::remove(graphFile);
    const bool killed = RunKilled({"--entire"}, 0);
    const size_t left = GraphFileSize();
    struck += killed && left > 0 && left < whole.size();
    ExpectStartOfWhole(0, "fresh build killed");
    Continue();
    ASSERT_EQ(ReadWhole(graphFile), whole) << "after a fresh build killed";
  }

  // Resumed builds going on from the levels of a To level build, killed; then Continue
  // after that Continue, killed again.
  for (int round = 0; round < 6; ++round) {
    const int target = 1 + int(random() % 60);
    ASSERT_EQ(RunCli({"reach", net, "--to-level", std::to_string(target)}).ExitCode, 0);
    const size_t kept = GraphFileSize();
    for (int again = 0; again < 2; ++again) {
      const size_t before = GraphFileSize();
      const bool killed = RunKilled({"--entire", "--continue"}, before);
      const size_t left = GraphFileSize();
      struck += killed && left > before && left < whole.size();
      ExpectStartOfWhole(kept, "resumed build killed");
    }
    Continue();
    ASSERT_EQ(ReadWhole(graphFile), whole) << "after resumed builds killed, the first after level " << target;
  }
  // The moments follow the file's growth, so most kills strike a build in its course; a few
  // builds may finish first.
  EXPECT_GE(struck, 3) << "of 18 kills";
}

}  // namespace

}  // namespace zandorim
