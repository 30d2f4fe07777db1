// The test programs without windows: GoogleTest's main, within the bounds of a test program.

#include <gtest/gtest.h>

#include "TestLimits.h"

using namespace zandorim;

int main(int argc, char** argv) {
  BoundTheTestProgram();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
