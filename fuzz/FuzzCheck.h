#pragma once
// A broken promise inside a fuzz target: say which, then abort so that libFuzzer keeps the
// input as a crash.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zandorim {

inline void FuzzCheck(bool holds, const std::string& promise) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", promise.c_str());
  std::abort();
}

}  // namespace zandorim
