#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "TestFiles.h"
#include "files/SafeFile.h"

namespace {

namespace fs = std::filesystem;

// The names in the folder, so that a test sees any temporary file left behind.
std::vector<std::string> Names(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.Path())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs the work in a child whose files may not grow beyond the limit (as on a full disk),
// and returns what the work returned, or -1 when the child did not end normally.
int InChildWithFileLimit(rlim_t bytes, const std::function<int()>& work) {
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(work());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SafeFile, ReplacesAPairAndKeepsThePermissions) {
  TempDir dir;
  const std::string net = dir.Write("n.net", "old net");
  const std::string picture = dir.File("n.img");
  chmod(net.c_str(), 0640);
  const FileResult written = ReplaceFiles({{net, std::string_view("new net")}, {picture, std::vector<uint8_t>{1, 2, 3}}});
  ASSERT_TRUE(written) << written.Message();
  EXPECT_EQ(ReadText(net), "new net");
  EXPECT_EQ(ReadBytes(picture), (std::vector<uint8_t>{1, 2, 3}));
  struct stat info {};
  ASSERT_EQ(stat(net.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"n.img", "n.net"}));
}

TEST(SafeFile, AFailedWriteLeavesBothOldFilesAndNoTemporaryFile) {
  TempDir dir;
  const std::string net = dir.Write("n.net", "old net");
  const std::string picture = dir.Write("n.img", "old picture");
  // The NET file fits under the limit, the picture does not: neither may change.
  const int status = InChildWithFileLimit(4096, [&] {
    const FileResult r = ReplaceFiles({{net, std::string_view("new net")}, {picture, std::string(10000, 'x')}});
    return r.Status == FileStatus::WriteFailed && r.Path == picture && r.Error == EFBIG ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadText(net), "old net");
  EXPECT_EQ(ReadText(picture), "old picture");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"n.img", "n.net"}));
}

// A disk that cannot take the bytes shows it only when they are flushed to it.
TEST(SafeFile, AFileThatCannotBeFlushedToTheDiskLeavesTheOldOneAndNoTemporaryFile) {
  TempDir dir;
  const std::string net = dir.Write("n.net", "old net");
  AtomicFile file([](int) {
    errno = EIO;
    return -1;
  });
  ASSERT_TRUE(file.Open(net));
  file.Write("new net");
  const FileResult committed = file.Commit();
  EXPECT_EQ(committed.Status, FileStatus::WriteFailed);
  EXPECT_EQ(committed.Error, EIO);
  EXPECT_EQ(ReadText(net), "old net");
  EXPECT_EQ(Names(dir), std::vector<std::string>{"n.net"});
}

enum class Target { LinkToFile, DanglingLink, Pipe, Folder };

struct RefusedCase {
  const char* name;
  Target target;
  FileStatus status;
};

const RefusedCase kRefused[] = {
    {"LinkToAFile", Target::LinkToFile, FileStatus::IsALink},
    {"DanglingLink", Target::DanglingLink, FileStatus::IsALink},
    {"Pipe", Target::Pipe, FileStatus::NotARegularFile},
    {"Folder", Target::Folder, FileStatus::NotARegularFile},
};

class RefusedTargets : public testing::TestWithParam<RefusedCase> {
 protected:
  // Makes dir/out of the case's kind; a link points at dir/kept, which holds "kept".
  std::string Make(const TempDir& dir) {
    const std::string out = dir.File("out");
    switch (GetParam().target) {
      case Target::LinkToFile:
        dir.Write("kept", "kept");
        fs::create_symlink("kept", out);
        break;
      case Target::DanglingLink: fs::create_symlink("kept", out); break;
      case Target::Pipe: EXPECT_EQ(mkfifo(out.c_str(), 0600), 0); break;
      case Target::Folder: fs::create_directory(out); break;
    }
    return out;
  }
  void ExpectUntouched(const TempDir& dir) {
    const Target t = GetParam().target;
    EXPECT_EQ(fs::exists(dir.File("kept")), t == Target::LinkToFile);
    if (t == Target::LinkToFile) {
      EXPECT_EQ(ReadText(dir.File("kept")), "kept");
    }
    const fs::file_status s = fs::symlink_status(dir.File("out"));
    EXPECT_EQ(fs::is_symlink(s), t == Target::LinkToFile || t == Target::DanglingLink);
    EXPECT_EQ(fs::is_fifo(s), t == Target::Pipe);
    EXPECT_EQ(fs::is_directory(s), t == Target::Folder);
  }
};

TEST_P(RefusedTargets, AreNeitherReplacedNorWrittenThrough) {
  TempDir dir;
  const std::string out = Make(dir);
  const FileResult replaced = ReplaceFile(out, "new");
  EXPECT_EQ(replaced.Status, GetParam().status);
  EXPECT_EQ(replaced.Path, out);
  EXPECT_NE(replaced.Message().find(out), std::string::npos);
  int fd = -1;
  EXPECT_EQ(OpenWorkFile(out, fd).Status, GetParam().status);
  EXPECT_EQ(fd, -1);
  WorkFileLock lock;
  EXPECT_EQ(lock.Acquire(out).Status, GetParam().status);
  ExpectUntouched(dir);
}

INSTANTIATE_TEST_SUITE_P(Outputs, RefusedTargets, testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SafeFile, ADeviceIsNoOutput) {
  EXPECT_EQ(ReplaceFile("/dev/null", "x").Status, FileStatus::NotARegularFile);
  EXPECT_EQ(CheckOutput("/dev/zero").Status, FileStatus::NotARegularFile);
}

TEST(SafeFile, AnOutputThatIsAnInputIsFoundByIdentity) {
  TempDir dir;
  const std::string input = dir.Write("m.pnml", "<pnml/>");
  const std::string hardLink = dir.File("m.net");
  fs::create_hard_link(input, hardLink);
  const std::string otherName = (dir.Path() / "." / "m.pnml").string();
  EXPECT_EQ(CheckOutputs({otherName}, {input}).Status, FileStatus::IsAnInput);
  const FileResult linked = CheckOutputs({dir.File("fresh.net"), hardLink}, {input});
  EXPECT_EQ(linked.Status, FileStatus::IsAnInput);
  EXPECT_EQ(linked.Path, hardLink);
  EXPECT_EQ(linked.Other, input);
  // A NET file named x.img would be its own picture: two outputs, one file, even unwritten.
  EXPECT_EQ(CheckOutputs({dir.File("x.img"), (dir.Path() / "." / "x.img").string()}, {input}).Status,
            FileStatus::SameOutputs);
  EXPECT_TRUE(CheckOutputs({dir.File("x.net"), dir.File("x.img")}, {input}));
  EXPECT_TRUE(SameFile(input, hardLink));
  EXPECT_FALSE(SameFile(input, dir.File("missing")));
}

// An input named through a symbolic link is the file the link leads to.
TEST(SafeFile, AnInputNamedThroughALinkIsTheFileItLeadsTo) {
  TempDir dir;
  const std::string input = dir.Write("m.pnml", "<pnml/>");
  const std::string link = dir.File("link.pnml");
  fs::create_symlink("m.pnml", link);
  const FileResult refused = CheckOutputs({input}, {link});
  EXPECT_EQ(refused.Status, FileStatus::IsAnInput);
  EXPECT_EQ(refused.Other, link);
  EXPECT_TRUE(SameFile(link, input));
}

TEST(SafeFile, OnlyOneHolderOfAWorkFileLock) {
  TempDir dir;
  const std::string graph = dir.File("n.grp");
  WorkFileLock first;
  ASSERT_TRUE(first.Acquire(graph));
  EXPECT_TRUE(fs::is_regular_file(graph));
  WorkFileLock second;
  const FileResult refused = second.Acquire(graph);
  EXPECT_EQ(refused.Status, FileStatus::InUse);
  EXPECT_EQ(refused.Message(), graph + " is in use by another build of the same net");
  // Another process is refused as well.
  const int status = InChildWithFileLimit(RLIM_INFINITY, [&] {
    WorkFileLock other;
    return other.Acquire(graph).Status == FileStatus::InUse ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  first.Release();
  EXPECT_TRUE(second.Acquire(graph));
}

TEST(SafeFile, ReadingAPipeOrADeviceIsRefusedAtOnce) {
  TempDir dir;
  const std::string pipe = dir.File("p.pnml");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::string bytes;
  EXPECT_EQ(ReadWholeFile(pipe, bytes).Status, FileStatus::NotARegularFile);
  EXPECT_EQ(ReadWholeFile("/dev/zero", bytes).Status, FileStatus::NotARegularFile);
  EXPECT_EQ(ReadWholeFile(dir.File("missing"), bytes).Status, FileStatus::CannotRead);
  ASSERT_TRUE(ReadWholeFile(dir.Write("f", "text"), bytes));
  EXPECT_EQ(bytes, "text");
}

}  // namespace
