#pragma once
// The memory the system has available now (its own estimate of what can be had without
// swapping), and what an exploration may use unless told otherwise: three quarters of it, so
// that a graph too large for the machine stops with a message instead of the kernel ending
// the program. 0 when the system does not say.

#include <cstddef>

namespace zandorim {

size_t AvailableMemoryBytes();
size_t DefaultMemoryLimit();

// The memory the process holds now (its resident set); 0 when the system does not say.
size_t ResidentMemoryBytes();

// What the engine's own count may reach (the graph's structures, which a build or exploration
// measures itself) so that the whole process stays within processBytes at its peak: less what
// the process holds already (the program, its libraries, the net), and a reserve for what the
// count leaves out: the buffers of a batch on each thread, the allocator's slack in them and in
// the structures' last blocks. At least an eighth of processBytes, so that a limit below what
// the process needs anyway still lets some work be done.
size_t EngineMemoryLimit(size_t processBytes, int threads);

}  // namespace zandorim
