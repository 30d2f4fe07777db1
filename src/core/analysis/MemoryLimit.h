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
// count leaves out: the thread stacks and the allocator's slack in the structures' last blocks.
// A limit too small for that (below some twice the program's own footprint) cannot be held:
// the graph then gets the smaller of the limit and that footprint, as limits of a few megabytes
// always gave it the limit itself.
size_t EngineMemoryLimit(size_t processBytes, int threads);

}  // namespace zandorim
