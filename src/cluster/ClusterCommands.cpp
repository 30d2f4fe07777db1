// zandorim-mpi's commands: reach --stats and the contest's StateSpace and ReachabilityDeadlock,
// explored by every rank of the run at once (ShardedExplorer over MpiExchange).

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "CliCommands.h"
#include "ClusterRun.h"
#include "MpiExchange.h"
#include "PnmlReader.h"
#include "analysis/Examination.h"
#include "analysis/MemoryLimit.h"
#include "analysis/ShardedExplorer.h"
#include "analysis/StateSpaceExplorer.h"
#include "base/Techniques.h"
#include "base/WorkerPool.h"

namespace zandorim::cli {

namespace {

namespace fs = std::filesystem;

constexpr int DefaultTimeoutSeconds = 60;

// The cores this rank may run on: mpirun binds each rank to one core by default.
int BoundCores() {
  // The scheduler's affinity mask holds the binding mpirun set. If it cannot be read, the rank
  // falls back on the default thread count.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return DefaultThreads();
  return std::max(1, CPU_COUNT(&set));
}

// The machine's cores and memory are shared by the ranks it runs; threads beyond the cores a
// rank is bound to only take turns on them.
ShardedOptions OptionsOf(const CliArguments& a, const ClusterRun& run, bool keepPaths, CliPrinter& out) {
  ShardedOptions options;
  const int cores = BoundCores();
  // The default is the rank's share of the machine's threads, kept between 1 and its bound cores.
  // With 16 default threads, 4 ranks here and 2 bound cores, 16 / 4 = 4 is cut to 2; with 32
  // ranks, 16 / 32 = 0 is raised to 1. A number given with --threads is used as it is and only
  // warned about below.
  options.Threads =
      a.Integer("--threads").value_or(std::clamp(DefaultThreads() / std::max(1, run.LocalRanks), 1, cores));
  if (options.Threads > cores)
    out.Warn(Formatted("rank %d runs its %d threads on %d core%s (mpirun binds each rank to cores; --bind-to none or "
                       "--map-by slot:PE=%d gives them one each)",
                       run.Rank, options.Threads, cores, cores == 1 ? "" : "s", options.Threads));
  // A limit given on the command line already counts for one rank and is not divided; only the
  // default is split among the ranks of this machine.
  if (const std::optional<int> megabytes = a.Integer("--memory-limit"))
    options.MemoryLimit = size_t(*megabytes) << 20;
  else
    options.MemoryLimit = DefaultMemoryLimit() / size_t(std::max(1, run.LocalRanks));
  // Without the option, RoundBytes keeps the default that ShardedOptions gives it.
  if (const std::optional<int> kilobytes = a.Integer("--round-kb")) options.RoundBytes = size_t(*kilobytes) << 10;
  options.KeepPaths = keepPaths;
  return options;
}

std::vector<CliOption> ClusterOptions() {
  return {CliInteger("--threads", "N", 1, 1024, "the threads of each rank; default: the cores a rank has on its machine"),
          CliInteger("--memory-limit", "MB", 1, 1 << 30,
                     "the memory each rank may take, in MB; default: its share of three quarters of the memory "
                     "available on its machine"),
          CliInteger("--round-kb", "KB", 1, 1 << 20,
                     "the most a rank sends in one round of a level, in KB; default: 8192"),
          CliInteger("--exchange-timeout", "SECONDS", 1, 1 << 20,
                     "how long a rank waits for the others before it gives the run up; default: 60"),
          CliFlag("--traffic", "also print the bytes sent between the ranks and each rank's peak memory")};
}

// Why the exploration stopped short, as the command line says it.
Failure StopFailure(const ShardedFigures& f, const ShardedOptions& options, const ClusterRun& run) {
  // Callers ask only about a run that did not complete; Complete merely falls through to the empty
  // failure at the end. Mcc also handles TokenCap itself, so that text is seen from Reach alone.
  switch (f.End) {
    case ShardedEnd::Complete: break;
    case ShardedEnd::MemoryLimit:
      // Levels counts the finished levels, so with 4 of them the message names level 5. The limit
      // is shifted back from bytes to megabytes.
      return Failed(ResultCode::Limit,
                    Formatted("Rank %d of %d reached its memory limit of %zu MB while level %d was built; every rank "
                              "stopped. --memory-limit MB sets another (for each rank), more ranks share the markings.",
                              f.FailedRank, run.Ranks, options.MemoryLimit >> 20, f.Levels + 1));
    case ShardedEnd::TooManyMarkings:
      return Failed(ResultCode::Limit, Formatted("Rank %d of %d holds more markings than it can number; more ranks "
                                                 "share them.",
                                                 f.FailedRank, run.Ranks));
    case ShardedEnd::OutsideLayout:
      return Failed(ResultCode::Limit,
                    Formatted("Rank %d met a count outside the bounds the P-semiflows give.", f.FailedRank));
    case ShardedEnd::TokenCap: return Failed(ResultCode::Limit, NearCapReason() + "; every rank stopped.");
    case ShardedEnd::ExchangeFailed: return Failed(ResultCode::Stopped, f.Problem + "; the run stops.");
  }
  return Failed(ResultCode::Stopped, "");
}

// A net the structure does not bound is first explored on every rank alone, as far as a few
// ten thousand markings, watching for a marking greater than one on its path, as one process
// watches: most unbounded nets show it long before the cap on a place would stop the ranks.
constexpr uint64_t ProbeMarkings = 1 << 16;
// True only when the probe actually met an unbounded marking; stopping at the cap or finishing
// proves nothing and gives false. An empty TreeRefusal skips the probe altogether. The ranks do
// not exchange their results here, so they must all reach the same answer: a rank that turned back
// alone would be missing from the exchange that follows.
bool ShowsUnboundedness(const NetStructure& net) {
  if (ShardedExplorer::TreeRefusal(net).empty()) return false;
  ExplorerOptions options;
  // Returning false ends the exploration, which happens at the first report of 65536 markings or
  // more.
  options.Progress = [](const ExplorerProgress& progress) { return progress.Markings < ProbeMarkings; };
  StateSpaceExplorer probe(net, options);
  return probe.Explore() == ExplorationEnd::Unbounded;
}

// The traffic and memory figures over every rank (a collective call: every rank makes it).
Result<> PrintTraffic(const ShardedFigures& f, MpiExchange& exchange, CliPrinter& out) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Sum and Max replace these arrays with the results over all ranks. Every rank has to make both
  // calls in this order, and the slots must mean the same on each. Resident memory comes from
  // getrusage in kilobytes on Linux, hence the shift to bytes.
  uint64_t sums[2] = {f.BytesSent, f.OwnMarkings};
  uint64_t most[3] = {uint64_t(usage.ru_maxrss) << 10, f.Rounds, f.MemoryBytes};
  if (Result<> s = exchange.Sum(sums); !s) return s;
  if (Result<> m = exchange.Max(most); !m) return m;
  // A run in which no markings were counted prints 0.00 bytes a marking instead of dividing by
  // zero.
  out.Text(Formatted("traffic %llu bytes between ranks, %.2f bytes a marking, %llu rounds\n", (unsigned long long)sums[0],
                     sums[1] ? double(sums[0]) / double(sums[1]) : 0.0, (unsigned long long)most[1]));
  out.Text(Formatted("peak memory of a rank %.1f MB (its store %.1f MB)\n", double(most[0]) / 1048576.0,
                     double(most[2]) / 1048576.0));
  return {};
}

// The figures in the form of the reachability tree's summary (ReachTreeLevels).
BuildSummary TreeSummaryOf(const ShardedFigures& f) {
  BuildSummary s;
  s.Levels = ReachTreeLevels(f);
  // A root, one node for each edge, and one more for each dead marking. With 3 markings, 4 edges
  // and 1 dead marking this is 4 + 1 + 1 = 6.
  s.Nodes = f.Edges + 1 + f.Deadlocks;
  // In the order ANCESTOR, EXIST, HANGS, UNBOUND. Each marking but the first is discovered by one
  // edge, so the other edges lead to markings already known: in the example 4 - (3 - 1) = 2. The
  // four entries 3, 2, 1 and 0 add up to the 6 nodes.
  s.ByCondition = {f.Markings, f.Edges - (f.Markings - 1), f.Deadlocks, 0};
  s.DistinctMarkings = f.Markings;
  // Holds because Reach turns every run that stopped early into a failure before it asks for this
  // summary.
  s.Complete = true;
  return s;
}

double SecondsTimeout(const CliArguments& a) {
  return double(a.Integer("--exchange-timeout").value_or(DefaultTimeoutSeconds));
}

// Every check that can refuse the net comes before the exchange is set up. Only a complete run
// gets as far as printing figures.
Result<> Reach(const CliArguments& a, CliPrinter& out, ClusterRun& run) {
  if (!a.Has("--stats"))
    return Failed(ResultCode::WrongUse, "zandorim-mpi builds without work files: give --stats");
  const Result<std::unique_ptr<NetStructure>> read = ReadNetForCommand(a.Operand(0));
  if (!read) return read.Error();
  const NetStructure& net = **read;
  std::string refusal = ShardedExplorer::Refusal(net);
  // TreeRefusal is asked as well because the figures are printed in the form of the reachability
  // tree. Mcc does not need that form and probes such nets instead.
  if (refusal.empty()) refusal = ShardedExplorer::TreeRefusal(net);
  if (!refusal.empty())
    return Failed(ResultCode::NotSupported, refusal + "; zandorim-cli reach builds its coverability tree");
  const ShardedOptions options = OptionsOf(a, run, false, out);
  MpiExchange exchange(run.Comm, SecondsTimeout(a));
  const auto start = std::chrono::steady_clock::now();
  ShardedExplorer explorer(net, exchange, options);
  const ShardedFigures f = explorer.Run();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Noted before any return, so that the owner of the run learns of a broken exchange on the
  // failure path too. PrintTraffic uses the exchange again, which is why the flag is taken anew
  // after it.
  run.Broken = exchange.Broken();
  if (f.End != ShardedEnd::Complete) return StopFailure(f, options, run);
  // The node limit of 0 is a mere filler: the text uses it only for a build that stopped at its
  // node limit.
  out.Text(ReachSummaryText(TreeSummaryOf(f), 0, seconds));
  // No omega and a complete graph, so the text says "bounded yes"; nets and runs for which that
  // would not hold have returned above.
  out.Text(ReachStatsText(f.Largest, net.PlaceCount, f.Deadlocks, false, true));
  if (a.Has("--traffic")) {
    Result<> printed = PrintTraffic(f, exchange, out);
    run.Broken = exchange.Broken();
    return printed;
  }
  return {};
}

// The contest's answer lines from the figures; the path to a dead marking after the verdict.
void PrintAnswers(const ShardedFigures& f, Examination examination, const PnmlImport& net, CliPrinter& out) {
  const std::string technique = TechniquesText({ExplicitTechnique});
  if (examination == Examination::StateSpace) {
    const std::pair<const char*, uint64_t> figures[] = {{"STATES", f.Markings},
                                                        {"TRANSITIONS", f.Edges},
                                                        {"MAX_TOKEN_IN_PLACE", uint64_t(*std::max_element(f.Largest.begin(), f.Largest.end()))},
                                                        {"MAX_TOKEN_PER_MARKING", uint64_t(f.LargestSum)}};
    for (const auto& [figure, value] : figures)
      out.Text(std::string("STATE_SPACE ") + figure + " " + std::to_string(value) + technique + "\n");
    return;
  }
  out.Text(std::string("FORMULA ReachabilityDeadlock ") + (f.Deadlocks > 0 ? "TRUE" : "FALSE") + technique + "\n");
  // Without a dead marking there is no path to show. An empty path would still print the line,
  // with no transitions after the name.
  if (f.Deadlocks == 0) return;
  std::string path = "WITNESS ReachabilityDeadlock";
  // Transitions are numbered from 1, so transition 1 has its Id at index 0. A number past the
  // imported list gets its general name instead.
  for (const int t : f.DeadlockPath)
    path += " " + (size_t(t) <= net.Transitions.size() ? net.Transitions[size_t(t) - 1].Id : TransitionName(t));
  out.Text(path + "\n");
}

// Refusals come in two kinds. Wrong use, an unreadable folder or a damaged file ends the command
// with a failure, whereas a net that cannot be examined prints CANNOT_COMPUTE, warns with the
// reason and returns success.
Result<> Mcc(const CliArguments& a, CliPrinter& out, ClusterRun& run) {
  const std::optional<Examination> examination = ExaminationNamed(a.Operand(1));
  if (!examination || (*examination != Examination::StateSpace && *examination != Examination::ReachabilityDeadlock))
    return Failed(ResultCode::WrongUse, "zandorim-mpi answers StateSpace and ReachabilityDeadlock; zandorim-cli mcc "
                                        "answers the others");
  const std::string name(ExaminationName(*examination));
  std::error_code error;
  const std::string& dir = a.Operand(0);
  if (!fs::is_directory(dir, error)) return Failed(ResultCode::CannotOpen, "cannot read the model folder " + dir);
  const Result<PnmlImport> net = ReadPnmlFile((fs::path(dir) / "model.pnml").string());
  if (!net && net.Code() == ResultCode::Damaged) return net.Error();
  // The fixed words before the parts keep the reason non-empty whenever the reading failed, even
  // if the error has no parts. The checks below depend on this: they use the net only while the
  // reason is empty.
  std::string reason = !net               ? "the net cannot be examined: " + JoinedText(net.Error().Parts, "; ")
                       : net->Unfolded    ? "a coloured net is examined by zandorim-cli mcc"
                                          : RuleDifference(*net->Net);
  if (reason.empty()) reason = ShardedExplorer::Refusal(*net->Net);
  // Placed last because it explores markings, while the checks before it can already settle the
  // matter.
  if (reason.empty() && ShowsUnboundedness(*net->Net))
    reason = *examination == Examination::StateSpace
                 ? "the net is unbounded"
                 : "the net is unbounded; zandorim-cli mcc decides it on the coverability tree";
  if (!reason.empty()) {
    out.Text("CANNOT_COMPUTE\n");  // alone: the examination has no answer
    out.Warn(name + ": " + reason);
    return {};
  }
  // Paths are kept only for ReachabilityDeadlock, whose witness line needs them; StateSpace prints
  // nothing but figures.
  const ShardedOptions options = OptionsOf(a, run, *examination == Examination::ReachabilityDeadlock, out);
  MpiExchange exchange(run.Comm, SecondsTimeout(a));
  ShardedExplorer explorer(*net->Net, exchange, options);
  const ShardedFigures f = explorer.Run();
  run.Broken = exchange.Broken();
  // The token cap is let through here because the next block treats it as a net without an answer,
  // not as a failed run.
  if (f.End != ShardedEnd::Complete && f.End != ShardedEnd::TokenCap) {
    out.Text("CANNOT_COMPUTE\n");  // alone: the examination has no answer
    return StopFailure(f, options, run);
  }
  // NearTokenCap withholds the answer even when the exploration completed.
  if (f.NearTokenCap || f.End == ShardedEnd::TokenCap) {
    out.Text("CANNOT_COMPUTE\n");  // alone: the examination has no answer
    out.Warn(name + ": " + NearCapReason());
    return {};
  }
  PrintAnswers(f, *examination, *net, out);
  if (a.Has("--traffic")) {
    Result<> printed = PrintTraffic(f, exchange, out);
    run.Broken = exchange.Broken();
    return printed;
  }
  return {};
}

}  // namespace

// The handlers hold the run by reference, so it must outlive the commands returned. They write its
// Broken flag for the caller to read afterwards.
std::vector<CliCommand> ClusterCommands(ClusterRun& run) {
  std::vector<CliOption> reachOptions = ClusterOptions();
  // Only reach takes --stats, so it is put in front of a copy of the shared options; mcc gets them
  // without it.
  reachOptions.insert(reachOptions.begin(), CliFlag("--stats", "build without work files (needed), print the largest "
                                                               "counts and boundedness"));
  std::vector<CliCommand> commands = {
      {"reach", "the figures of the reachability graph, explored by every rank", {"FILE.net"}, reachOptions,
       [&run](const CliArguments& a, CliPrinter& out) { return Reach(a, out, run); }},
      {"mcc", "answer StateSpace or ReachabilityDeadlock on DIR/model.pnml with every rank", {"DIR", "EXAMINATION"},
       ClusterOptions(), [&run](const CliArguments& a, CliPrinter& out) { return Mcc(a, out, run); }},
      {"--help", "list the commands and what they do", {}, {}, {}},
      {"--version", "show the program's version", {}, {}, [](const CliArguments&, CliPrinter& out) {
         out.Text("zandorim-mpi " ZANDORIM_VERSION "\n");
         return Result<>();
       }},
  };
  // Set once the list exists, since --help has to print the list it belongs to. The capture is a
  // copy: a reference to the local vector would dangle after the return. In that copy the handler
  // of --help is still empty, which does not matter for the text. The index 2 is the position of
  // --help above and must follow it if commands are added before it.
  commands[2].Run = [list = commands](const CliArguments&, CliPrinter& out) {
    out.Text(CommandListText(list));
    return Result<>();
  };
  return commands;
}

}  // namespace zandorim::cli
