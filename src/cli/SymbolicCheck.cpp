#include "SymbolicCheck.h"

#include <nlohmann/json.hpp>

#include "CliCommands.h"
#include "symbolic/SymbolicReport.h"
#include "symbolic/SymbolicStateSpace.h"

namespace zandorim::cli {

namespace {

// A count as a JSON number where it fits 64 bits, else as its digits.
nlohmann::ordered_json CountJson(const BigCount& count) {
  const std::string digits = count.Decimal();
  if (digits.size() < 20) return std::stoull(digits);
  return digits;
}

nlohmann::ordered_json FiguresJson(const StateSpaceFigures& f) {
  return {{"markings", CountJson(f.States)},
          {"edges", CountJson(f.Transitions)},
          {"max_tokens_in_place", f.MaxTokenInPlace},
          {"max_tokens_in_marking", f.MaxTokenPerMarking},
          {"diagram", {{"levels", f.Levels}, {"nodes", f.Nodes}, {"peak_nodes", f.PeakNodes}, {"collections", f.Collections}}}};
}

}  // namespace

Result<> CheckSymbolically(const NamedNet& named, const CliArguments& a, CliPrinter& out) {
  Result<SymbolicNet> net = SymbolicNetOf(*named.Net);
  if (!net) return net.Error();
  net->Units = named.Units;
  const Result<StateSpaceFigures> figures = SymbolicStateSpaceFigures(*net, {MemoryLimitBytes(a), 0});
  if (!figures) {
    if (figures.Code() == ResultCode::OutOfMemory)
      return Failed(ResultCode::Limit, figures.Error().Message + "; --memory-limit MB sets another");
    return figures.Error();
  }
  if (a.Has("--json"))
    out.Json(FiguresJson(*figures));
  else
    out.Text(SymbolicReportText(*figures));
  return {};
}

}  // namespace zandorim::cli
