#pragma once
// A layout run in a child process: Graphviz's allocator aborts the process when memory runs
// out, and a layout of a large net may take more than the machine has. In a child, that abort
// (or any other crash, or the kernel ending it for its memory) is a failed layout that the
// program reports, never the program's own end. The child sends its centres back through a
// pipe and ends without running anything of the parent's (no exit handlers, no flushes).

#include <functional>
#include <optional>
#include <vector>

#include "PictureGeometry.h"

namespace zandorim {

using LayoutRun = std::function<std::optional<std::vector<DrawingPoint>>()>;

// The run's centres, exactly count of them; nothing when the run fails, crashes or sends
// another number (or when no child can be started).
std::optional<std::vector<DrawingPoint>> LayOutInChild(const LayoutRun& run, size_t count);

}  // namespace zandorim
