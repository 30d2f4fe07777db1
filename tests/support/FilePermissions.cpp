/*
 * Takes three capabilities out of the calling thread's effective set on construction and restores
 * the saved set on destruction.
 */
#include "FilePermissions.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zandorim {

namespace {

constexpr uint32_t PermissionOverrides =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

// Pid 0 in the header means the calling thread; version 3 spreads the capability bits over two
// structs.
bool Capabilities(__user_cap_data_struct (&data)[2], bool set) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

}  // namespace

ObeyFilePermissions::ObeyFilePermissions() {
  __user_cap_data_struct data[2] = {};
  if (!Capabilities(data, false)) return;
  saved_[0] = data[0].effective;
  saved_[1] = data[1].effective;
  data[0].effective &= ~PermissionOverrides;
  changed_ = Capabilities(data, true);
}

ObeyFilePermissions::~ObeyFilePermissions() {
  if (!changed_) return;
  __user_cap_data_struct data[2] = {};
  if (!Capabilities(data, false)) return;
  // The permitted set was never reduced, so the kernel lets these bits be raised again.
  data[0].effective = saved_[0];
  data[1].effective = saved_[1];
  Capabilities(data, true);
}

}  // namespace zandorim
