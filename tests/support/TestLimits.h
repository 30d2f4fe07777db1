#pragma once
// The bounds of a test program, set before its first test: no file it writes (nor any file
// written by a program it starts, which inherits the bound) may grow beyond
// TestFileSizeLimit, so that a build that runs away ends the program with a message instead
// of filling the disk. The largest file a test writes on purpose is a few megabytes.

#include <cstdint>

inline constexpr uint64_t TestFileSizeLimit = uint64_t(256) << 20;

void BoundTheTestProgram();

// While it lives, this process may take no more than the given bytes of address space beyond
// what it has now: an allocation past that fails (std::bad_alloc), as when memory runs out.
class MemoryLimit {
 public:
  explicit MemoryLimit(uint64_t moreBytes);
  ~MemoryLimit();
  MemoryLimit(const MemoryLimit&) = delete;
  MemoryLimit& operator=(const MemoryLimit&) = delete;

 private:
  uint64_t oldSoft_ = 0;
};

// Whether memory limits work in this build: the address sanitizer reserves more address space
// than any limit leaves.
bool MemoryLimitsWork();
