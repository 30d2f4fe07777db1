#pragma once
// A superuser who respects file permissions, so that a read-only folder is read-only for
// tests run as root too.

#include <cstdint>

namespace zandorim {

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

}  // namespace zandorim
