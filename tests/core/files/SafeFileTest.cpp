/*
 * Checks that outputs are replaced whole or not at all, that links, pipes, folders and devices are
 * refused as outputs, and that an output which is also an input is caught. Tests set up a TempDir,
 * call the file functions, then compare the returned Result and what the folder holds, with Names
 * showing leftovers. Size limits are set in a forked child, so the test process keeps its own. The
 * refused kinds share one parameterized test, where Make creates the target and ExpectUntouched
 * inspects it after the calls.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "TestFiles.h"
#include "files/SafeFile.h"

namespace zandorim {

namespace {

namespace fs = std::filesystem;

// The names in the folder, so that a test sees any temporary file left behind.
std::vector<std::string> Names(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.Path())) names.push_back(entry.path().filename().string());
  // Directory iteration has no fixed order, so the names are sorted before a test compares them
  // with a literal list.
  std::sort(names.begin(), names.end());
  return names;
}

// Runs the work in a child whose files may not grow beyond the limit (as on a full disk),
// and returns what the work returned, or -1 when the child did not end normally.
int InChildWithFileLimit(rlim_t bytes, const std::function<int()>& work) {
  // The limit goes on a forked child because an ordinary process cannot raise a lowered hard limit
  // again, and it would stay on the tests that follow.
  const pid_t child = fork();
  if (child == 0) {
    // By default SIGXFSZ kills a process that writes past the limit; ignored, the write fails with
    // EFBIG and the code under test gets to handle it.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    // _exit skips exit handlers and the flushing of stdio buffers copied from the parent, which
    // could print output twice. Only the low 8 bits reach the parent, so the work returns small
    // codes such as 0 and 1.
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
  // 0640 differs from the 0600 of mkstemp and the 0644 of a common umask, so a mode that came only
  // from creating a new file would show below.
  chmod(net.c_str(), 0640);
  const Result<> written = ReplaceFiles({{net, std::string_view("new net")}, {picture, std::vector<uint8_t>{1, 2, 3}}});
  ASSERT_TRUE(written) << written.Error().Message;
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
    const Result<> r = ReplaceFiles({{net, std::string_view("new net")}, {picture, std::string(10000, 'x')}});
    // A failed EXPECT in the child would be recorded only in the child's copy of the test state,
    // so the checks are folded into an exit code.
    return !r && r.Code() == ResultCode::WriteFailed && r.Error().Detail == EFBIG &&
                   r.Error().Message == "cannot write " + picture + ": " + std::strerror(EFBIG)
               ? 0
               : 1;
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
  // The function passed in stands for the flush and fails as fsync does, with -1 and errno set, so
  // no faulty disk is needed.
  AtomicFile file([](int) {
    errno = EIO;
    return -1;
  });
  ASSERT_TRUE(file.Open(net));
  file.Write("new net");
  const Result<> committed = file.Commit();
  ASSERT_FALSE(committed);
  EXPECT_EQ(committed.Code(), ResultCode::WriteFailed);
  EXPECT_EQ(committed.Error().Detail, EIO);
  EXPECT_EQ(ReadText(net), "old net");
  // The AtomicFile is still in scope here, so its temporary file must be gone once Commit returns,
  // not only after the destructor.
  EXPECT_EQ(Names(dir), std::vector<std::string>{"n.net"});
}

enum class Target { LinkToFile, DanglingLink, Pipe, Folder };

constexpr const char* kIsALink = " is a symbolic link; files are not written through links";
constexpr const char* kNotARegularFile = " is not a regular file";

struct RefusedCase {
  const char* name;
  Target target;
  const char* refusal;  // after the path
};

// Both link cases expect the link message, whether or not the link leads anywhere: the link itself
// is judged, not its target.
const RefusedCase kRefused[] = {
    {"LinkToAFile", Target::LinkToFile, kIsALink},
    {"DanglingLink", Target::DanglingLink, kIsALink},
    {"Pipe", Target::Pipe, kNotARegularFile},
    {"Folder", Target::Folder, kNotARegularFile},
};

// Refused as an output: WriteFailed, with the case's message.
void ExpectRefused(const Result<>& result, const std::string& path, const std::string& refusal) {
  // Stops before Error() is asked of a success. It leaves only this helper, so the calling test
  // goes on.
  ASSERT_FALSE(result);
  EXPECT_EQ(result.Code(), ResultCode::WriteFailed);
  EXPECT_EQ(result.Error().Message, path + refusal);
}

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
    // For a dangling link this shows that nothing was written through it: opening the link with
    // O_CREAT would have made dir/kept.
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

// Puts the same target through a replacement, a work file and a lock, which must refuse it in the
// same words. With the pipe, a plain blocking open for writing would wait for a reader and hang
// the test.
TEST_P(RefusedTargets, AreNeitherReplacedNorWrittenThrough) {
  TempDir dir;
  const std::string out = Make(dir);
  ExpectRefused(ReplaceFile(out, "new"), out, GetParam().refusal);
  int fd = -1;
  ExpectRefused(OpenWorkFile(out, fd), out, GetParam().refusal);
  EXPECT_EQ(fd, -1);
  WorkFileLock lock;
  ExpectRefused(lock.Acquire(out), out, GetParam().refusal);
  ExpectUntouched(dir);
}

INSTANTIATE_TEST_SUITE_P(Outputs, RefusedTargets, testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SafeFile, ADeviceIsNoOutput) {
  ExpectRefused(ReplaceFile("/dev/null", "x"), "/dev/null", kNotARegularFile);
  ExpectRefused(CheckOutput("/dev/zero"), "/dev/zero", kNotARegularFile);
}

TEST(SafeFile, AnOutputThatIsAnInputIsFoundByIdentity) {
  TempDir dir;
  const std::string input = dir.Write("m.pnml", "<pnml/>");
  const std::string hardLink = dir.File("m.net");
  fs::create_hard_link(input, hardLink);
  const std::string otherName = (dir.Path() / "." / "m.pnml").string();
  const std::string sameAsInput = " is the same file as the input " + input + "; it is not overwritten";
  ExpectRefused(CheckOutputs({otherName}, {input}), otherName, sameAsInput);
  ExpectRefused(CheckOutputs({input}, {input}), input, " is an input; it is not overwritten");
  ExpectRefused(CheckOutputs({dir.File("fresh.net"), hardLink}, {input}), hardLink, sameAsInput);
  // A NET file named x.img would be its own picture: two outputs, one file, even unwritten.
  const std::string sameName = (dir.Path() / "." / "x.img").string();
  // Neither spelling of x.img exists on disk, so there is no inode to compare and the two must be
  // matched by path.
  ExpectRefused(CheckOutputs({dir.File("x.img"), sameName}, {input}), dir.File("x.img"),
                " and " + sameName + " would be the same file");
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
  // A link is accepted as an input though refused as an output, and the message gives the link's
  // path as the caller named it.
  ExpectRefused(CheckOutputs({input}, {link}), input,
                " is the same file as the input " + link + "; it is not overwritten");
  EXPECT_TRUE(SameFile(link, input));
}

TEST(SafeFile, OnlyOneHolderOfAWorkFileLock) {
  TempDir dir;
  const std::string graph = dir.File("n.grp");
  WorkFileLock first;
  ASSERT_TRUE(first.Acquire(graph));
  EXPECT_TRUE(fs::is_regular_file(graph));
  // The second lock is in the same process, where fcntl record locks, being owned by the process,
  // would not conflict.
  WorkFileLock second;
  const Result<> refused = second.Acquire(graph);
  EXPECT_EQ(refused.Code(), ResultCode::InUse);
  EXPECT_EQ(refused.Error().Message, graph + " is in use by another build of the same net");
  // Another process is refused as well.
  const int status = InChildWithFileLimit(RLIM_INFINITY, [&] {
    WorkFileLock other;
    return other.Acquire(graph).Code() == ResultCode::InUse ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  first.Release();
  EXPECT_TRUE(second.Acquire(graph));
}

// A plain open of a pipe with no writer would block, and /dev/zero never ends, so both must be
// refused before any reading starts.
TEST(SafeFile, ReadingAPipeOrADeviceIsRefusedAtOnce) {
  TempDir dir;
  const std::string pipe = dir.File("p.pnml");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::string bytes;
  // Every input that cannot be read is CannotOpen, whatever the cause its message gives.
  const auto ExpectUnread = [&](const std::string& path, const std::string& message) {
    const Result<> read = ReadWholeFile(path, bytes);
    ASSERT_FALSE(read) << path;
    EXPECT_EQ(read.Code(), ResultCode::CannotOpen);
    EXPECT_EQ(read.Error().Message, message);
  };
  ExpectUnread(pipe, pipe + " is not a regular file");
  ExpectUnread("/dev/zero", "/dev/zero is not a regular file");
  ExpectUnread(dir.File("missing"), "cannot read " + dir.File("missing") + ": No such file or directory");
  ASSERT_TRUE(ReadWholeFile(dir.Write("f", "text"), bytes));
  EXPECT_EQ(bytes, "text");
}

}  // namespace

}  // namespace zandorim
