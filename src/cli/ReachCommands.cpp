// The commands that build and read reachability graphs: reach and graph.

#include <malloc.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <string>

#include "CliCommands.h"
#include "GraphDot.h"
#include "analysis/MemoryLimit.h"
#include "net/NetFile.h"
#include "net/WorkFileNames.h"
#include "reach/GraphFile.h"
#include "reach/ReachBuild.h"

namespace zandorim::cli {

namespace {

// Omega is a marker kept in the same int16_t as the counts, so it must be told apart before the
// number is printed.
std::string Count(int16_t tokens) { return tokens == Omega ? "w" : std::to_string(tokens); }

// The build the command line asks for; the work files beside the net unless --stats.
ReachBuildOptions BuildOptionsOf(const CliArguments& a) {
  ReachBuildOptions options;
  if (const std::optional<int> target = a.Integer("--to-level")) {
    options.Mode = BuildMode::ToLevel;
    options.Target = *target;
  }
  options.Resume = a.Has("--continue");
  if (const std::optional<int> limit = a.Integer("--node-limit")) options.NodeLimit = uint64_t(*limit);
  options.Threads = ThreadCount(a);
  options.MemoryLimit = MemoryLimitBytes(a);
  if (const std::optional<int> megabytes = a.Integer("--disk-limit")) options.DiskLimit = uint64_t(*megabytes) << 20;
  if (!a.Has("--stats")) {
    options.GraphFile = GraphFileName(a.Operand(0));
    options.LinkFile = LinkFileName(a.Operand(0));
    options.NetFile = a.Operand(0);
  }
  return options;
}

// Where a resumed build took up the file, or why it could not.
std::string ResumeText(const BuildSummary& summary, const ReachBuildOptions& options) {
  if (summary.ResumedLevels > 0)
    return Formatted("resumed after level %d%s%s\n", summary.ResumedLevels,
                     summary.ResumeProblem.empty() ? "" : "; the rest of the file was dropped: ",
                     summary.ResumeProblem.c_str());
  return "built from the initial marking: " + options.GraphFile + " holds no sound level (" + summary.ResumeProblem +
         ")\n";
}

// What --stats adds: the largest counts, the dead markings and whether the net is bounded.
std::string StatsText(const ReachBuild& build, const NetStructure& net, const BuildSummary& summary) {
  return ReachStatsText(build.LargestCounts(), net.PlaceCount, summary.ByCondition[2], build.HasOmega(),
                        summary.Complete);
}

// A build that made no graph, with what the command line can say about it.
Failure RefusedBuild(const BuildSummary& summary, const NetStructure& net) {
  if (summary.Stop == BuildStop::BadTarget) return Failed(ResultCode::WrongUse, "--to-level needs a level of 1 or more");
  Failure refused = summary.Outcome.Error();
  if (summary.Stop == BuildStop::TooManyPlaces) refused.Message += Formatted(" This net has %d.", net.PlaceCount);
  return refused;
}

// The limits of a graph sound as far as it goes were said with the summary; the other
// failures end the command, with what the command line can do about them.
Result<> CommandEnd(const BuildSummary& summary, const ReachBuildOptions& options) {
  if (summary.Outcome || summary.Stop == BuildStop::LevelLimit || summary.Stop == BuildStop::NodeLimit) return {};
  Failure failed = summary.Outcome.Error();
  if (summary.Stop == BuildStop::OutOfMemory)
    failed.Message += Formatted(" Memory ran out while level %d was built.", summary.Levels + 1);
  if (summary.Stop == BuildStop::MemoryLimit)
    failed.Message += Formatted(" It was reached while level %d was built; --memory-limit MB sets another.",
                                summary.Levels + 1);
  if (summary.Stop == BuildStop::WriteFailed)
    failed.Message += " (" + options.GraphFile + ", " + options.LinkFile + ")";
  return failed;
}

Result<> Reach(const CliArguments& a, CliPrinter& out) {
  const ReachBuildOptions options = BuildOptionsOf(a);
  const bool stats = a.Has("--stats");
  if (stats && options.Resume) return Failed(ResultCode::WrongUse, "");
  const Result<std::unique_ptr<NetStructure>> read = ReadNetForCommand(a.Operand(0));
  if (!read) return read.Error();
  NetStructure& net = **read;
#ifdef __GLIBC__
  // The build's threads allocate little (buffers and tables that grow now and then): they share
  // the allocator's main arena instead of keeping one each, where the blocks they free stay
  // resident.
  mallopt(M_ARENA_MAX, 1);
#endif
  const auto start = std::chrono::steady_clock::now();
  ReachBuild build(net, options);
  // On a terminal a long build shows how far it has come, after every level (it only grows,
  // as levels and nodes only grow). Pipes and scripts get nothing.
  const LevelCallback progress = [&](int expanded) {
    out.Progress(Formatted("level %d: %llu nodes", expanded + 1, (unsigned long long)build.Nodes()));
    return true;
  };
  BuildSummary summary = build.Run(out.ShowsProgress() ? progress : LevelCallback());
  if (summary.Stop == BuildStop::MemoryLimit) {
    // Said as the user gave it: the process's limit, of which the graph had what was left.
    summary.MemoryLimit = a.Integer("--memory-limit") ? uint64_t(*a.Integer("--memory-limit")) << 20
                                                      : uint64_t(DefaultMemoryLimit());
    summary.Outcome = BuildOutcome(summary, options.GraphFile);
  }
  out.EndProgress();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!MadeAGraph(summary.Stop)) return RefusedBuild(summary, net);
  if (options.Resume) out.Text(ResumeText(summary, options));
  out.Text(ReachSummaryText(summary, options.NodeLimit, seconds));
  if (stats) out.Text(StatsText(build, net, summary));
  return CommandEnd(summary, options);
}

Result<> Graph(const CliArguments& a, CliPrinter& out) {
  const std::string& file = a.Operand(0);
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return Failed(ResultCode::CannotOpen, "Cannot read " + file);
  if (Result<> readable = CheckInput(file); !readable) return readable.Error();  // unreadable: not empty
  const std::optional<int> given = a.Integer("--places");
  // The places of the net beside the file; without it those up to the last slot a record uses.
  const int places = given ? *given : GraphPlaceCount(file);
  GraphFileReader reader(file);
  std::string text;
  while (const GraphRecord record = reader.NextRecord()) {
    text += std::to_string(record.Level()) + ' ' + std::to_string(record.Number()) + ' ' +
            std::to_string(record.Transition()) + ' ' + std::to_string(record.Ancestor()) + ' ';
    const int16_t code = record.Condition();
    text += code >= 0 && code <= 3 ? ConditionLabel(static_cast<NodeCondition>(code)) : std::to_string(code);
    for (int k = 1; k <= places; ++k) text += ' ' + Count(record.Slot(k));
    text += '\n';
    if (text.size() > (size_t(1) << 20)) {
      out.Text(text);
      text.clear();
    }
  }
  out.Text(text);
  if (const uint64_t trailing = reader.TrailingBytes())
    return Failed(ResultCode::Damaged, Formatted("%s ends in a partly written record of %llu bytes", file.c_str(),
                                                 (unsigned long long)trailing));
  return {};
}

}  // namespace

std::vector<CliCommand> ReachCommands() {
  const CliOption toLevel =
      CliOr(CliInteger("--to-level", "N", INT_MIN, INT_MAX, "build levels up to N (1 or more)"));
  return {
      {"reach", "build the reachability graph into FILE.grp and FILE.lph", {"FILE.net"},
       {CliFlag("--entire", "build every level (the default)"), toLevel,
        CliFlag("--continue", "go on from the levels FILE.grp holds; default: build afresh"),
        CliFlag("--stats", "build without work files, print the largest counts and boundedness"),
        CliInteger("--node-limit", "N", 1, INT_MAX, "stop before a level could pass N nodes; default: no limit"),
        CliInteger("--disk-limit", "MB", 1, INT_MAX,
                   "stop before a level could take the work files past MB together; default: leave 1 GB free on "
                   "their disk"),
        CliThreads(), CliMemoryLimit()},
       Reach},
      {"graph", "print the nodes of a GraphFile, one a line", {"FILE.grp"},
       {CliInteger("--places", "N", 0, MaxReachPlaces,
                   "the places each node shows; default: those of the net beside FILE.grp")},
       Graph},
  };
}

}  // namespace zandorim::cli
