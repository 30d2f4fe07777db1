#pragma once
// The memory an exploration may use unless told otherwise: three quarters of what the system
// has available now, so that a graph too large for the machine stops with a message instead
// of the kernel ending the program. 0 when the system does not say.

#include <cstddef>

size_t DefaultMemoryLimit();
