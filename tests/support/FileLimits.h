#pragma once
// Conditions under which writing a file fails, made inside the test's own process and undone
// when the object goes: a small file-size limit (as on a full disk), and a superuser who
// respects file permissions (so that a read-only folder is read-only for tests run as root).

#include <sys/resource.h>
#include <signal.h>

#include <cstdint>

// Files written while it lives may not grow beyond the limit; a write beyond fails (EFBIG)
// instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  struct sigaction oldAction_ {};
};

// While it lives, the calling thread obeys file permissions even when it runs as root (the
// capabilities that pass over them are out of its effective set).
class ObeyFilePermissions {
 public:
  ObeyFilePermissions();
  ~ObeyFilePermissions();
  ObeyFilePermissions(const ObeyFilePermissions&) = delete;
  ObeyFilePermissions& operator=(const ObeyFilePermissions&) = delete;

 private:
  uint32_t saved_[2] = {0, 0};
  bool changed_ = false;
};
