// The texts of a reachability build's figures, as reach prints them (zandorim-cli and
// zandorim-mpi alike).

#include <string>

#include "CliCommands.h"

namespace zandorim::cli {

namespace {

std::string Count(int16_t tokens) { return tokens == Omega ? "w" : std::to_string(tokens); }

}  // namespace

std::string ReachSummaryText(const BuildSummary& s, uint64_t nodeLimit, double seconds) {
  std::string text = Formatted("levels %d\n", s.Levels);
  text += Formatted("nodes %llu: ANCESTOR %llu, EXIST %llu, HANGS %llu, UNBOUND %llu\n", (unsigned long long)s.Nodes,
                    (unsigned long long)s.ByCondition[0], (unsigned long long)s.ByCondition[1],
                    (unsigned long long)s.ByCondition[2], (unsigned long long)s.ByCondition[3]);
  text += Formatted("distinct markings %llu\n", (unsigned long long)s.DistinctMarkings);
  text += Formatted("complete %s\n", s.Complete ? "yes" : "no");
  // The limits end a build that is sound as far as it goes: they are said with the summary.
  if (s.Stop == BuildStop::LevelLimit) text += s.Outcome.Error().Message + "\n";
  if (s.Stop == BuildStop::NodeLimit)
    text += s.Outcome.Error().Message + Formatted(" After level %d the next level could pass %llu nodes.\n", s.Levels,
                                                  (unsigned long long)nodeLimit);
  return text + Formatted("time %.3f s\n", seconds);
}

std::string ReachStatsText(const std::vector<int16_t>& largest, int placeCount, uint64_t deadMarkings, bool omega,
                           bool complete) {
  std::string text = "largest counts";
  for (int k = 1; k <= placeCount; ++k) text += " p" + std::to_string(k) + " " + Count(largest[size_t(k)]);
  text += Formatted("\ndead markings %llu\n", (unsigned long long)deadMarkings);
  text += Formatted("bounded %s\n", omega ? "no" : complete ? "yes" : "unknown (the graph is not complete)");
  return text;
}

}  // namespace zandorim::cli
