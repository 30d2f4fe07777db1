#pragma once
// ContestLines: the answers of an examination printed as the contest reads them. Each answer
// goes to standard output, flushed, as soon as it is handed over, so that a run the contest
// stops later keeps it. An answer not given (the bare line CANNOT_COMPUTE) is never printed
// among the others; the line CANNOT_COMPUTE stands alone, once, for an examination that ends
// without any answer.
//
//   ContestLines lines(out);
//   options.Answered = [&](const std::string& line) { lines.Answer(line); };
//   ...
//   lines.End();

#include <string>

#include "CommandRegistry.h"

namespace zandorim::cli {

inline constexpr const char* CannotComputeLine = "CANNOT_COMPUTE";
// For an examination this system does not enter.
inline constexpr const char* DoNotCompeteLine = "DO_NOT_COMPETE";

class ContestLines {
 public:
  explicit ContestLines(CliPrinter& out) : out_(out) {}
  void Answer(const std::string& line);
  // The examination is over: CANNOT_COMPUTE when it gave no answer.
  void End();

 private:
  CliPrinter& out_;
  bool answered_ = false;
};

}  // namespace zandorim::cli
