/*
 * Answers questions about a net from its decision diagram, on two routes. The check functions
 * bring a net into symbolic form, from a NamedNet or straight from a PNML file, and hand it to one
 * shared routine that builds the state space, collects figures and verdicts, and prints them as
 * text or JSON. The examination route reads the PNML file in the same way but leaves the work and
 * the answer lines to RunSymbolicExamination. Where a PNML file is read here, an empty optional
 * leaves the net to the caller, while a failure inside the optional is a final result.
 */
#include "SymbolicCheck.h"

#include <nlohmann/json.hpp>

#include "CliCommands.h"
#include "PnmlReader.h"
#include "PnmlUnits.h"
#include "analysis/SymbolicExamination.h"
#include "symbolic/SymbolicProperties.h"
#include "symbolic/SymbolicReport.h"
#include "symbolic/SymbolicStateSpace.h"

namespace zandorim::cli {

namespace {

// A count as a JSON number where it fits 64 bits, else as its digits.
nlohmann::ordered_json CountJson(const BigCount& count) {
  const std::string digits = count.Decimal();
  // The largest number of 19 digits is below 2^64 (18446744073709551616), so stoull cannot
  // overflow here. Every count of 20 digits or more goes out as a string, even
  // 10000000000000000000, which 64 bits would still hold.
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

struct SymbolicCheckAnswers {
  StateSpaceFigures Figures;
  SymbolicVerdicts Verdicts;
  bool Live = false;
};

// The three questions are put to the same space in turn, and the first failure is returned in
// place of the answers, so a caller gets either all of them or none.
Result<SymbolicCheckAnswers> Answers(SymbolicStateSpace& space, int transitionCount) {
  SymbolicCheckAnswers answers;
  Result<StateSpaceFigures> figures = space.Figures();
  if (!figures) return figures.Error();
  answers.Figures = *figures;
  const Result<SymbolicVerdicts> verdicts = SymbolicGlobalVerdicts(space, transitionCount);
  if (!verdicts) return verdicts.Error();
  answers.Verdicts = *verdicts;
  const Result<bool> live = SymbolicLiveness(space, transitionCount);
  if (!live) return live.Error();
  answers.Live = *live;
  return answers;
}

std::string YesNo(bool b) { return b ? "yes" : "no"; }

// The verdicts after the figures, one a line.
std::string VerdictsText(const SymbolicCheckAnswers& a) {
  return "deadlock: " + YesNo(a.Verdicts.Deadlock) + "\n" + "one-safe: " + YesNo(a.Verdicts.OneSafe) + "\n" +
         "quasi-live: " + YesNo(a.Verdicts.QuasiLive) + "\n" + "live: " + YesNo(a.Live) + "\n" +
         "stable marking: " + YesNo(a.Verdicts.StableMarking) + "\n";
}

// Declared ahead because the two functions below call it, while its body stands in the reopened
// unnamed namespace further down. Both blocks are the same namespace within this source file.
Result<> CheckSymbolicNet(const SymbolicNet& net, const CliArguments& a, CliPrinter& out);

}  // namespace

Result<> CheckSymbolically(const NamedNet& named, const CliArguments& a, CliPrinter& out) {
  Result<SymbolicNet> net = SymbolicNetOf(*named.Net);
  if (!net) return net.Error();
  // The conversion is given only the net itself, so the units have to be carried over before the
  // space is built.
  net->Units = named.Units;
  return CheckSymbolicNet(*net, a, out);
}

std::optional<Result<>> CheckLargeNetSymbolically(const std::string& file, const CliArguments& a, CliPrinter& out) {
  Result<PnmlSymbolicImport> large = ReadPnmlSymbolicFile(file);
  if (!large) return std::nullopt;
  // The file is read a second time for its units, and only when the import reports nested ones.
  // The places from the first reading are passed along.
  if (large->NestedUnits) large->Net.Units = ReadPnmlUnitsFile(file, large->Places);
  return CheckSymbolicNet(large->Net, a, out);
}

namespace {

Result<> CheckSymbolicNet(const SymbolicNet& net, const CliArguments& a, CliPrinter& out) {
  SymbolicOptions options;
  options.MemoryLimit = MemoryLimitBytes(a);
  const double seconds = TimeLimitSeconds(a);
  // Zero or less means no time limit was asked for, and the deadline keeps its default.
  if (seconds > 0) options.Deadline = Deadline::In(seconds);
  Result<std::unique_ptr<SymbolicStateSpace>> space = BuildSymbolicStateSpace(net, options);
  // A failed build is wrapped in the type of the answers, so that it and a failed question share
  // the error handling below.
  const Result<SymbolicCheckAnswers> answers =
      space ? Answers(**space, int(net.Transitions.size())) : Result<SymbolicCheckAnswers>(space.Error());
  if (!answers) {
    // Running out of memory is reported as a limit, because the user can raise it with the option
    // the message names.
    if (answers.Code() == ResultCode::OutOfMemory)
      return Failed(ResultCode::Limit, answers.Error().Message + "; --memory-limit MB sets another");
    return answers.Error();
  }
  if (a.Has("--json")) {
    nlohmann::ordered_json json = FiguresJson(answers->Figures);
    json["deadlock"] = answers->Verdicts.Deadlock;
    json["one_safe"] = answers->Verdicts.OneSafe;
    json["quasi_live"] = answers->Verdicts.QuasiLive;
    json["live"] = answers->Live;
    json["stable_marking"] = answers->Verdicts.StableMarking;
    out.Json(json);
  } else {
    out.Text(SymbolicReportText(answers->Figures) + VerdictsText(*answers));
  }
  return {};
}

}  // namespace

std::optional<Result<>> ExamineLargeNet(const std::string& model, Examination examination, const Deadline& deadline,
                                        const CliArguments& a, CliPrinter& out) {
  // Asked before the file is opened, so an examination the diagram does not answer costs no
  // reading of a large net.
  if (!HasSymbolicAnswer(examination)) return std::nullopt;
  Result<PnmlSymbolicImport> large = ReadPnmlSymbolicFile(model);
  if (!large) return std::nullopt;
  if (large->NestedUnits) large->Net.Units = ReadPnmlUnitsFile(model, large->Places);
  ExaminationOptions options;
  options.MemoryLimit = MemoryLimitBytes(a);
  // Each line is printed as soon as it is handed over, so answers found before a limit is reached
  // are already out.
  options.Answered = [&out](const std::string& line) { out.TextNow(line + "\n"); };
  options.Deadline = deadline;
  const ExaminationResult result = RunSymbolicExamination(large->Net, examination, options);
  for (const std::string& reason : result.Reasons) out.Warn(reason);
  // This failure is returned inside the optional: std::nullopt would tell the caller that the net
  // was not taken up here.
  if (result.LimitReached)
    return Result<>(Failed(ResultCode::Limit, "the decision diagram does not fit in the memory limit; --memory-limit MB "
                                              "sets another"));
  return Result<>();
}

}  // namespace zandorim::cli
