/*
 * Flushes each real answer at once and records it, so End knows whether CANNOT_COMPUTE is still
 * due.
 */
#include "ContestLines.h"

namespace zandorim::cli {

void ContestLines::Answer(const std::string& line) {
  if (line == CannotComputeLine) return;
  answered_ = true;
  out_.TextNow(line + "\n");
}

void ContestLines::End() {
  if (!answered_) out_.TextNow(std::string(CannotComputeLine) + "\n");
  // Keeps a second End from printing the line again.
  answered_ = true;
}

}  // namespace zandorim::cli
