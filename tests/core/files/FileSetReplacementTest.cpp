// Several files replaced as one: a failed rename, an old file that cannot be replaced, and two
// programs replacing the same files at once.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "TestFiles.h"
#include "files/FileSetReplacement.h"

namespace zandorim {

namespace {

namespace fs = std::filesystem;
using zandorim::FolderLock;
using zandorim::ReplaceCalls;
using zandorim::ReplaceFilesWith;

// Sorted because directory iteration has no fixed order. Hidden names are included, so leftover
// temporary files show up in the comparisons.
std::vector<std::string> Names(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.Path())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Renames as the system does, but the call numbered failing (1 for the first) fails with EIO.
ReplaceCalls FailingRename(int failing, int& calls) {
  // The counter belongs to the caller and must outlive the returned calls. Only the one numbered
  // call fails; later renames work, so putting old files back is still possible. The empty second
  // member leaves linking at its default.
  return {[failing, &calls](const char* from, const char* to) {
    if (++calls == failing) {
      errno = EIO;
      return -1;
    }
    return std::rename(from, to);
  }, {}};
}

struct RenameFailureCase {
  const char* name;
  bool oldFilesExist;
  int failingRename;
};

class RenameFailure : public testing::TestWithParam<RenameFailureCase> {};

// With the first rename failing nothing has been replaced yet; with the second, the first file is
// already new and must be put back, or removed if there was no old one.
TEST_P(RenameFailure, LeavesEveryOldFileAsItWas) {
  TempDir dir;
  const std::string net = dir.File("pair.net");
  const std::string picture = dir.File("pair.img");
  if (GetParam().oldFilesExist) {
    dir.Write("pair.net", "old net");
    dir.Write("pair.img", "old picture");
  }
  const std::vector<std::string> before = Names(dir);
  int calls = 0;
  const FileContents files[] = {{net, std::string_view("new net")}, {picture, std::string_view("new picture")}};
  const Result<> replaced = ReplaceFilesWith(files, FailingRename(GetParam().failingRename, calls));
  ASSERT_FALSE(replaced);
  // The error must be that of the failed rename, not of something called later while undoing.
  EXPECT_EQ(replaced.Error().Detail, EIO);
  EXPECT_EQ(Names(dir), before);  // no temporary file, no link to an old file left behind
  if (GetParam().oldFilesExist) {
    EXPECT_EQ(ReadText(net), "old net");
    EXPECT_EQ(ReadText(picture), "old picture");
  }
}

// The last case starts from an empty folder, so restoring means that no file remains.
INSTANTIATE_TEST_SUITE_P(Renames, RenameFailure,
                         testing::Values(RenameFailureCase{"FirstOfOldFiles", true, 1},
                                         RenameFailureCase{"SecondOfOldFiles", true, 2},
                                         RenameFailureCase{"SecondOfNewFiles", false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileSetReplacement, WithoutFailuresReplacesThemAll) {
  TempDir dir;
  dir.Write("a.net", "old");
  // One target exists and the other does not, so replacing and creating are covered in one set.
  const FileContents files[] = {{dir.File("a.net"), std::string_view("A")}, {dir.File("a.img"), std::string_view("B")}};
  ASSERT_TRUE(ReplaceFilesWith(files, {}));
  EXPECT_EQ(ReadText(dir.File("a.net")), "A");
  EXPECT_EQ(ReadText(dir.File("a.img")), "B");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"a.img", "a.net"}));
}

// An immutable old file cannot be replaced: that is found before the first rename.
TEST(FileSetReplacement, AnImmutableOldFileIsFoundBeforeAnythingIsRenamed) {
  TempDir dir;
  const std::string net = dir.Write("i.net", "old net");
  // The immutable file is the second of the set: if it were discovered only at its own rename, the
  // NET file would already be new.
  const std::string picture = dir.Write("i.img", "old picture");
  const int fd = ::open(picture.c_str(), O_RDONLY);
  int flags = 0;
  // The current flags are read first so that setting the new one keeps the others. The comma
  // expression runs only if that read succeeded. Setting the flag needs a special privilege, hence
  // the skip below.
  const bool immutable = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                         (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
  if (!immutable) {
    ::close(fd);
    GTEST_SKIP() << "this file system or user cannot make a file immutable";
  }
  const FileContents files[] = {{net, std::string_view("new net")}, {picture, std::string_view("new picture")}};
  const Result<> replaced = ReplaceFilesWith(files, {});
  // The flag is cleared before the first assertion because a failing ASSERT returns at once, and
  // an immutable file cannot be deleted, which would leave the folder behind.
  flags &= ~FS_IMMUTABLE_FL;
  ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
  ::close(fd);
  ASSERT_FALSE(replaced);
  EXPECT_NE(replaced.Error().Message.find("cannot be replaced"), std::string::npos) << replaced.Error().Message;
  EXPECT_EQ(ReadText(net), "old net");
  EXPECT_EQ(ReadText(picture), "old picture");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"i.img", "i.net"}));
}

// A file system without hard links (FAT answers EPERM) still takes a replacement, one rename a
// file, and keeps no hidden file behind.
TEST(FileSetReplacement, AFileSystemWithoutLinksReplacesTheFilesAllTheSame) {
  TempDir dir;
  const std::string net = dir.Write("f.net", "old net");
  const std::string picture = dir.Write("f.img", "old picture");
  ReplaceCalls calls;
  // Only linking is replaced; renaming keeps its default. Without links an old file cannot be kept
  // under a second name, yet the replacement has to go through.
  calls.Link = [](const char*, const char*) {
    errno = EPERM;
    return -1;
  };
  const FileContents files[] = {{net, std::string_view("new net")}, {picture, std::string_view("new picture")}};
  ASSERT_TRUE(ReplaceFilesWith(files, calls));
  EXPECT_EQ(ReadText(net), "new net");
  EXPECT_EQ(ReadText(picture), "new picture");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"f.img", "f.net"}));
}

// Two programs write pairs of their own into the same files; one that reads under the lock
// always finds both files from one write.
TEST(FileSetReplacement, TwoWritersAtOnceNeverMixThePair) {
  TempDir dir;
  const std::string a = dir.File("x.net");
  const std::string b = dir.File("x.img");
  // Gives the reader a matching pair from the start, before either writer has finished a write.
  ASSERT_TRUE(ReplaceFilesWith(std::vector<FileContents>{{a, std::string_view("start")}, {b, std::string_view("start")}}, {}));
  std::vector<pid_t> writers;
  for (const char* who : {"first", "second"}) {
    const pid_t child = fork();
    // The child must end with _exit inside this block; otherwise it would run on through the loop,
    // fork again and continue the test as a second parent.
    if (child == 0) {
      for (int i = 0; i < 60; ++i) {
        const std::string token = std::string(who) + std::to_string(i);
        // Both files of a write carry the same token, such as first12, so unequal contents reveal
        // a mixture of two writes.
        const FileContents files[] = {{a, token}, {b, token}};
        if (!ReplaceFilesWith(files, {})) _exit(1);
      }
      _exit(0);
    }
    writers.push_back(child);
  }
  int reads = 0;
  int running = 2;
  int failedWriters = 0;
  while (running > 0) {
    {
      // The lock lives in a block of its own so that it is gone before the polling below and the
      // writers can proceed. Naming one path is enough for both files, which lie in the same
      // folder.
      FolderLock lock;
      const std::string paths[] = {a};
      ASSERT_TRUE(lock.Acquire(paths));
      ASSERT_EQ(ReadText(a), ReadText(b)) << "after " << reads << " reads";
      ++reads;
    }
    for (pid_t& writer : writers) {
      int status = 0;
      // WNOHANG returns at once with 0 while the child still runs, so reading goes on meanwhile. A
      // finished writer is set to 0 and skipped from then on, because waitpid with 0 would wait
      // for any child of the process group.
      if (writer > 0 && ::waitpid(writer, &status, WNOHANG) == writer) {
        failedWriters += WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
        writer = 0;
        --running;
      }
    }
  }
  EXPECT_EQ(failedWriters, 0);
  EXPECT_EQ(ReadText(a), ReadText(b));
  // Locking and 120 replacements must leave nothing else in the folder.
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"x.img", "x.net"}));
}

}  // namespace

}  // namespace zandorim
