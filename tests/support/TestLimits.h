#pragma once
// The bounds of a test program, set before its first test: no file it writes (nor any file
// written by a program it starts, which inherits the bound) may grow beyond
// TestFileSizeLimit, so that a build that runs away ends the program with a message instead
// of filling the disk. The largest file a test writes on purpose is a few megabytes.

#include <cstdint>

namespace zandorim {

inline constexpr uint64_t TestFileSizeLimit = uint64_t(256) << 20;

void BoundTheTestProgram();

// While it lives, the soft limit of a resource of this process (setrlimit) is the given value,
// within the hard limit; afterwards it is what it was.
class ScopedResourceLimit {
 public:
  ScopedResourceLimit(int resource, uint64_t value);
  ~ScopedResourceLimit();
  ScopedResourceLimit(const ScopedResourceLimit&) = delete;
  ScopedResourceLimit& operator=(const ScopedResourceLimit&) = delete;

 private:
  int resource_;
  uint64_t oldSoft_ = 0;
};

// No file this process writes may grow beyond the given size: a write past it fails (EFBIG),
// as on a full disk, instead of ending the program.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  void (*oldHandler_)(int);
  ScopedResourceLimit limit_;
};

// The process may take no more than the given bytes of address space beyond what it has now:
// an allocation past that fails (std::bad_alloc), as when memory runs out.
class MemoryLimit : public ScopedResourceLimit {
 public:
  explicit MemoryLimit(uint64_t moreBytes);
};

// Whether memory limits work in this build: the address and thread sanitizers reserve more
// address space than any limit leaves.
bool MemoryLimitsWork();

}  // namespace zandorim
