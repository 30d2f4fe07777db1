/*
 * Builds the request for mcc from two operands and the limit options, or from environment
 * variables when there are no operands. In the second case the variables are checked before any
 * limit is computed, and the first one that fails ends the work with a WrongUse failure that names
 * it.
 */
#include "ContestHarness.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "CliCommands.h"
#include "analysis/MemoryLimit.h"
#include "base/WholeNumber.h"

namespace zandorim::cli {

namespace {

// A variable's text, or nothing when it is unset or empty.
std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

// A confinement: a whole number of 1 or more, or the reason it is not one.
Result<long long> Confinement(const char* name) {
  const std::optional<std::string> text = Variable(name);
  if (!text) return Failed(ResultCode::WrongUse, std::string("mcc without DIR and EXAMINATION needs ") + name);
  const std::optional<long long> number = WholeNumber<long long>(*text);
  if (!number || *number < 1)
    return Failed(ResultCode::WrongUse, std::string(name) + " must be a whole number of 1 or more, not \"" + *text + "\"");
  return *number;
}

}  // namespace

// 3600 seconds leave 3240, 20 leave 17 because the reserve is at least 3, and 3 leave the minimum
// of 1.
double HarnessSeconds(long long confinementSeconds) {
  const double seconds = double(confinementSeconds);
  return std::max(1.0, seconds - std::max(3.0, seconds / 10));
}

size_t HarnessMemoryBytes(long long confinementMegabytes) {
  // The cap keeps both the product with 9 and the shift to bytes within 64 bits.
  const auto megabytes = static_cast<unsigned long long>(std::min<long long>(confinementMegabytes, 1LL << 40));
  // 1000 megabytes give 900 before the shift; 1 would round down to 0 and is raised to 1.
  return size_t(std::max<unsigned long long>(1, megabytes * 9 / 10)) << 20;
}

Result<MccRequest> MccRequestOf(const CliArguments& a) {
  MccRequest request;
  if (a.Operands().size() == 2) {
    request.Dir = a.Operand(0);
    request.Examination = a.Operand(1);
    request.Seconds = TimeLimitSeconds(a);
    request.MemoryBytes = MemoryLimitBytes(a);
    return request;
  }
  // A single operand, or more than two, gets the empty message that makes RunCommandLine print the
  // usage.
  if (!a.Operands().empty()) return Failed(ResultCode::WrongUse, "");
  const std::optional<std::string> examination = Variable("BK_EXAMINATION");
  if (!examination) return Failed(ResultCode::WrongUse, "mcc without DIR and EXAMINATION needs BK_EXAMINATION");
  // Both confinements must be valid even when --time-limit and --memory-limit replace them below.
  Result<long long> seconds = Confinement("BK_TIME_CONFINEMENT");
  if (!seconds) return seconds.Error();
  Result<long long> megabytes = Confinement("BK_MEMORY_CONFINEMENT");
  if (!megabytes) return megabytes.Error();
  request.Dir = std::string(1, '.');  // the model's folder is the working directory
  request.Examination = *examination;
  request.Seconds = a.Has("--time-limit") ? TimeLimitSeconds(a) : HarnessSeconds(*seconds);
  request.MemoryBytes =
      a.Has("--memory-limit") ? MemoryLimitBytes(a) : EngineMemoryLimit(HarnessMemoryBytes(*megabytes), ThreadCount(a));
  request.FromHarness = true;
  // The name is optional: without it Model stays empty and the request still succeeds.
  request.Model = Variable("BK_INPUT").value_or("");
  return request;
}

}  // namespace zandorim::cli
