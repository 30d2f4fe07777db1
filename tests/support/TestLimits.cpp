/*
 * Lowers limits of the process, for the whole run or for the life of an object. Past the general
 * file bound SIGXFSZ ends the program with exit code 3; under a FileSizeLimit the signal is
 * ignored, so the write itself fails.
 */
#include "TestLimits.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace zandorim {

namespace {

// A signal handler may call only async-signal-safe functions, hence write and _exit.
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
  // A lower limit already inherited stays.
  if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > TestFileSizeLimit) {
    limit.rlim_cur = TestFileSizeLimit;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Children that want the failed write instead of the signal ignore it themselves.
  signal(SIGXFSZ, FileTooLarge);
}

ScopedResourceLimit::ScopedResourceLimit(int resource, uint64_t value) : resource_(resource) {
  rlimit limit{};
  getrlimit(resource_, &limit);
  oldSoft_ = limit.rlim_cur;
  // A soft limit above the hard one would be refused: asking for 300 under a hard limit of 200
  // sets 200.
  limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? value : std::min<rlim_t>(value, limit.rlim_max);
  setrlimit(resource_, &limit);
}

ScopedResourceLimit::~ScopedResourceLimit() {
  rlimit limit{};
  getrlimit(resource_, &limit);
  limit.rlim_cur = oldSoft_;
  setrlimit(resource_, &limit);
}

// The signal is ignored before the limit drops, as oldHandler_ is declared first.
FileSizeLimit::FileSizeLimit(uint64_t bytes)
    : oldHandler_(signal(SIGXFSZ, SIG_IGN)), limit_(RLIMIT_FSIZE, bytes) {}

FileSizeLimit::~FileSizeLimit() { signal(SIGXFSZ, oldHandler_); }

namespace {

uint64_t AddressSpaceInUse() {
  uint64_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;  // the first field: the address space in use
  return pages * uint64_t(sysconf(_SC_PAGESIZE));
}

}  // namespace

// RLIMIT_AS counts the whole address space: with 1000 pages of 4096 bytes in use, 1000000 more
// gives 5096000.
MemoryLimit::MemoryLimit(uint64_t moreBytes) : ScopedResourceLimit(RLIMIT_AS, AddressSpaceInUse() + moreBytes) {}

bool MemoryLimitsWork() {
#if defined(__SANITIZE_ADDRESS__)
  return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
  return false;
#else
  return true;
#endif
#else
  return true;
#endif
}

}  // namespace zandorim
