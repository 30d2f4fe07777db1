#pragma once
// The bounds of a test program, set before its first test: no file it writes (nor any file
// written by a program it starts, which inherits the bound) may grow beyond
// TestFileSizeLimit, so that a build that runs away ends the program with a message instead
// of filling the disk. The largest file a test writes on purpose is a few megabytes.

#include <cstdint>

inline constexpr uint64_t TestFileSizeLimit = uint64_t(256) << 20;

void BoundTheTestProgram();
