// The commands that build and read reachability graphs: reach and graph.

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

#include "CliCommands.h"
#include "net/NetFile.h"
#include "net/NetLoader.h"
#include "net/WorkFileNames.h"
#include "reach/GraphFile.h"
#include "reach/ReachBuild.h"

namespace {

constexpr const char* ReachUsage =
    "usage: zandorim-cli reach FILE.net [--entire | --to-level N] [--continue] [--stats]\n";
constexpr const char* GraphUsage = "usage: zandorim-cli graph FILE.grp [--places N]\n";

std::optional<int> Integer(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

struct ReachArguments {
  std::string NetFile;
  ReachBuildOptions Options;
  bool Stats = false;
};

std::optional<ReachArguments> ParseReach(CliArguments args) {
  ReachArguments parsed;
  bool modeGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (a == "--entire" || a == "--to-level") {
      if (modeGiven) return std::nullopt;
      modeGiven = true;
      if (a == "--entire") continue;
      if (i + 1 == args.size()) return std::nullopt;
      const std::optional<int> target = Integer(args[++i]);
      if (!target) return std::nullopt;
      parsed.Options.Mode = BuildMode::ToLevel;
      parsed.Options.Target = *target;
    } else if (a == "--continue") {
      parsed.Options.Resume = true;
    } else if (a == "--stats") {
      parsed.Stats = true;
    } else if (parsed.NetFile.empty() && !a.starts_with("--")) {
      parsed.NetFile = std::string(a);
    } else {
      return std::nullopt;
    }
  }
  if (parsed.NetFile.empty() || (parsed.Stats && parsed.Options.Resume)) return std::nullopt;
  return parsed;
}

std::string Count(int16_t tokens) { return tokens == Omega ? "w" : std::to_string(tokens); }

void PrintSummary(const BuildSummary& s, double seconds) {
  std::printf("levels %d\n", s.Levels);
  std::printf("nodes %llu: ANCESTOR %llu, EXIST %llu, HANGS %llu, UNBOUND %llu\n", (unsigned long long)s.Nodes,
              (unsigned long long)s.ByCondition[0], (unsigned long long)s.ByCondition[1],
              (unsigned long long)s.ByCondition[2], (unsigned long long)s.ByCondition[3]);
  std::printf("distinct markings %llu\n", (unsigned long long)s.DistinctMarkings);
  std::printf("complete %s\n", s.Complete ? "yes" : "no");
  if (s.LevelLimitReached) std::printf("stopped after level %d, the last level a graph can hold\n", MaxLevels);
  if (s.NodeLimitReached) std::printf("stopped after level %d: the next level could pass %llu nodes\n", s.Levels,
                                      (unsigned long long)MaxNodes);
  std::printf("time %.3f s\n", seconds);
}

}  // namespace

int ReachCommand(CliArguments args) {
  const std::optional<ReachArguments> parsed = ParseReach(args);
  if (!parsed) {
    std::fputs(ReachUsage, stderr);
    return 2;
  }
  const std::unique_ptr<NetStructure> net = ReadNetFile(parsed->NetFile);
  if (!net) {
    std::fprintf(stderr, "%s\n", NetFileComplaint(parsed->NetFile).c_str());
    return 1;
  }
  ReachBuildOptions options = parsed->Options;
  if (!parsed->Stats) {
    options.GraphFile = GraphFileName(parsed->NetFile);
    options.LinkFile = LinkFileName(parsed->NetFile);
  }
  const auto start = std::chrono::steady_clock::now();
  ReachBuild build(*net, options);
  // On a terminal a long build shows how far it has come: one line on standard error,
  // rewritten after every level (it only grows, as levels and nodes only grow). Pipes and
  // scripts get nothing.
  bool shown = false;
  const LevelCallback progress = [&](int expanded) {
    std::fprintf(stderr, "\rlevel %d: %llu nodes", expanded + 1, (unsigned long long)build.Nodes());
    shown = true;
    return true;
  };
  const BuildSummary summary = build.Run(isatty(fileno(stderr)) ? progress : LevelCallback());
  if (shown) std::fputc('\n', stderr);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  switch (summary.Result) {
    case BuildResult::Built: break;
    case BuildResult::TooManyPlaces:
      std::fprintf(stderr, "Reachability analysis handles nets of at most %d places; this net has %d.\n",
                   MaxReachPlaces, net->PlaceCount);
      return 1;
    case BuildResult::BadTarget:
      std::fputs("--to-level needs a level of 1 or more\n", stderr);
      return 2;
    case BuildResult::CannotCreateFiles:
      std::fprintf(stderr, "Cannot write %s and %s\n", options.GraphFile.c_str(), options.LinkFile.c_str());
      return 1;
  }
  if (options.Resume) {
    if (summary.ResumedLevels > 0) {
      std::printf("resumed after level %d%s%s\n", summary.ResumedLevels,
                  summary.ResumeProblem.empty() ? "" : "; the rest of the file was dropped: ",
                  summary.ResumeProblem.c_str());
    } else {
      std::printf("built from the initial marking: %s holds no sound level (%s)\n", options.GraphFile.c_str(),
                  summary.ResumeProblem.c_str());
    }
  }
  PrintSummary(summary, seconds);
  if (parsed->Stats) {
    const std::vector<int16_t> largest = build.LargestCounts();
    std::string line = "largest counts";
    for (int k = 1; k <= net->PlaceCount; ++k) line += " p" + std::to_string(k) + " " + Count(largest[k]);
    std::printf("%s\n", line.c_str());
    std::printf("dead markings %llu\n", (unsigned long long)summary.ByCondition[2]);
    const bool omega = build.HasOmega();
    std::printf("bounded %s\n", omega ? "no" : summary.Complete ? "yes" : "unknown (the graph is not complete)");
  }
  if (summary.OutOfMemory) {
    std::fprintf(stderr, "Memory ran out while level %d was built; the levels before it are complete\n",
                 summary.Levels + 1);
    return 1;
  }
  if (summary.WriteFailed) {
    std::fprintf(stderr, "Writing %s or %s failed\n", options.GraphFile.c_str(), options.LinkFile.c_str());
    return 1;
  }
  return 0;
}

int GraphCommand(CliArguments args) {
  std::optional<int> places;
  std::string file;
  bool understood = true;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--places" && i + 1 < args.size() && !places) {
      places = Integer(args[++i]);
      understood = understood && places && *places >= 0 && *places <= MaxReachPlaces;
    } else if (file.empty() && !args[i].starts_with("--")) {
      file = std::string(args[i]);
    } else {
      understood = false;
    }
  }
  if (file.empty() || !understood) {
    std::fputs(GraphUsage, stderr);
    return 2;
  }
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    std::fprintf(stderr, "Cannot read %s\n", file.c_str());
    return 1;
  }
  if (!places) {
    // Without the net, the places are those up to the last slot that any record uses.
    int last = 1;
    GraphFileReader reader(file);
    while (const uint8_t* record = reader.NextRecord()) {
      for (int k = MaxReachPlaces; k > last; --k) {
        if (RecordWord(record, 10 + 2 * size_t(k)) != 0) {
          last = k;
          break;
        }
      }
    }
    places = last;
  }
  GraphFileReader reader(file);
  std::string out;
  ReachNode node;
  while (const uint8_t* record = reader.NextRecord()) {
    DecodeNode(record, node);
    out += std::to_string(node.Level) + ' ' + std::to_string(node.Number) + ' ' + std::to_string(node.Transition) +
           ' ' + std::to_string(node.Ancestor) + ' ';
    const auto code = static_cast<int16_t>(node.Condition);
    out += code >= 0 && code <= 3 ? ConditionLabel(node.Condition) : std::to_string(code);
    for (int k = 1; k <= *places; ++k) out += ' ' + Count(node.Marking[size_t(k)]);
    out += '\n';
    if (out.size() > (size_t(1) << 20)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  if (const uint64_t trailing = reader.TrailingBytes()) {
    std::fprintf(stderr, "%s ends in a partly written record of %llu bytes\n", file.c_str(),
                 (unsigned long long)trailing);
    return 1;
  }
  return 0;
}
