// The bounds every test program runs in: a file that grows beyond the test file size limit
// ends the program with a message, in the program itself and in every program it starts.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestFiles.h"
#include "TestLimits.h"

namespace zandorim {

namespace {

// Writes one byte at the offset in a child process; the child's exit code, or -1 when it
// did not exit normally.
int WriteAtInChild(const std::string& path, uint64_t offset) {
  const pid_t child = fork();
  if (child == 0) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0) _exit(1);
    const char byte = 'x';
    _exit(write(fd, &byte, 1) == 1 ? 0 : 2);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TestBounds, AFileBeyondTheLimitEndsTheProgram) {
  TempDir dir;
  // The file is sparse: the offset alone takes it beyond the limit, nothing fills the disk.
  EXPECT_EQ(WriteAtInChild(dir.File("runaway.grp"), TestFileSizeLimit), 3);
  EXPECT_EQ(WriteAtInChild(dir.File("large.grp"), TestFileSizeLimit - 1), 0);
}

}  // namespace

}  // namespace zandorim
