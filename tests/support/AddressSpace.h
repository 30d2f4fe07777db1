#pragma once
// Running out of memory on purpose: a test run again in a child process of its own, so that
// what runs out there under a bound on the address space (MemoryLimit) cannot harm the tests
// around it.

#include <string>

#include "TestLimits.h"  // MemoryLimit, MemoryLimitsWork

namespace zandorim {

// Runs this test program again on the one test ("Suite.Name") with the environment variable
// ("NAME=value") set; its exit code, or -1 when it did not end by itself (a child that runs
// past `seconds` is ended). The child never outlives this program.
int RunThisTestInAChild(const std::string& test, const std::string& variable, int seconds = 120);

}  // namespace zandorim
