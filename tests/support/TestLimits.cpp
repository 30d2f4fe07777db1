#include "TestLimits.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

void FileTooLarge(int) {
  static const char message[] =
      "\nA file of this test grew beyond the test file size limit (256 MiB): a build ran away.\n";
  (void)!write(STDERR_FILENO, message, sizeof message - 1);
  _exit(3);
}

}  // namespace

void BoundTheTestProgram() {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > TestFileSizeLimit) {
    limit.rlim_cur = TestFileSizeLimit;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Children that want the failed write instead of the signal ignore it themselves.
  signal(SIGXFSZ, FileTooLarge);
}
