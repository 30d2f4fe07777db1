#pragma once
// Running out of memory on purpose: a bound on the address space, and a test run again in a
// child process of its own, so that what runs out there cannot harm the tests around it.

#include <cstdint>
#include <string>

#include "TestLimits.h"  // MemoryLimitsWork

// While it lives, the process may map `room` bytes beyond what it has mapped now.
class AddressSpaceRoom {
 public:
  explicit AddressSpaceRoom(uint64_t room);
  ~AddressSpaceRoom();
  AddressSpaceRoom(const AddressSpaceRoom&) = delete;
  AddressSpaceRoom& operator=(const AddressSpaceRoom&) = delete;

 private:
  uint64_t soft_ = 0;
};

// Runs this test program again on the one test ("Suite.Name") with the environment variable
// ("NAME=value") set; its exit code, or -1 when it did not end by itself (a child that runs
// past `seconds` is ended). The child never outlives this program.
int RunThisTestInAChild(const std::string& test, const std::string& variable, int seconds = 120);
