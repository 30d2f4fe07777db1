#pragma once
// The memory the system has available now (its own estimate of what can be had without
// swapping), and what an exploration may use unless told otherwise: three quarters of it, so
// that a graph too large for the machine stops with a message instead of the kernel ending
// the program. 0 when the system does not say.

#include <cstddef>

namespace zandorim {

size_t AvailableMemoryBytes();
size_t DefaultMemoryLimit();

}  // namespace zandorim
