/*
 * Turns open EF and AG formulas, or the deadlock question, into goals for a search through
 * markings, and turns what the search finds back into TRUE or FALSE. One GoalRun serves both entry
 * points: random walks come first, and a directed search follows only if goals are still open. The
 * two stages share one verdict list, where a decided goal is not decided again. A goal counts as
 * met only after its path replays on the net, and as unreachable only after a complete search.
 */
#include "analysis/planner/WalkTechnique.h"

#include <algorithm>

#include "analysis/walks/DirectedSearch.h"
#include "analysis/walks/RandomWalks.h"
#include "analysis/walks/WitnessReplay.h"

namespace zandorim {

namespace {

bool HasTransitionWithoutInputs(const NetStructure& net) {
  for (int t = 1; t <= net.TransitionCount; ++t)
    if (net.Inputs[size_t(t)].empty()) return true;
  return false;
}

// Per goal: met (a replayed witness), unreachable (a complete search), or open.
struct GoalVerdict {
  bool Decided = false;
  bool Met = false;
  const char* Technique = "";
};

class GoalRun {
 public:
  // The net, goals and settings are held by reference and must outlive the run. There is one
  // verdict per goal from the start, so an early return still hands back a full list of open
  // verdicts.
  GoalRun(const NetStructure& net, const std::vector<WalkGoal>& goals, const WalkSettings& settings)
      : net_(net), compiled_(net), goals_(goals), settings_(settings), verdicts_(goals.size()) {}

  std::vector<GoalVerdict> Run(const Deadline& deadline) {
    if (goals_.empty() || HasTransitionWithoutInputs(net_)) return verdicts_;
    if (settings_.Walk) Walk(deadline.Share(settings_.WalkShare));
    if (settings_.Search && Open() > 0) Search(deadline.Share(settings_.SearchShare));
    return verdicts_;
  }

 private:
  // The findings that replay, taken as verdicts.
  void Take(const std::vector<WalkFinding>& findings, const char* technique) {
    // Findings are matched to goals by position, and the whole list is read even after a search
    // directed at one goal, so one search may settle several. A path that does not replay leaves
    // its goal open.
    for (size_t g = 0; g < goals_.size(); ++g)
      if (!verdicts_[g].Decided && findings[g].Found && ReplayWitness(net_, compiled_, findings[g].Path, goals_[g]))
        verdicts_[g] = {true, true, technique};
  }
  size_t Open() const {
    return size_t(std::count_if(verdicts_.begin(), verdicts_.end(), [](const GoalVerdict& v) { return !v.Decided; }));
  }
  void Walk(const Deadline& deadline) {
    WalkOptions options;
    options.Seed = settings_.Seed;
    options.Threads = settings_.Threads;
    options.Depth = settings_.Depth;
    // Under a time limit the count of walks is left unbounded, and the deadline and StaleWalks are
    // what stop them. Without one, MostWalks and MostSeconds take over and StaleWalks is passed as
    // 0.
    options.MostWalks = deadline.Limited() ? UINT64_MAX : settings_.MostWalks;
    options.StaleWalks = deadline.Limited() ? settings_.StaleWalks : 0;
    options.Deadline = deadline.Limited() ? deadline : Deadline::In(settings_.MostSeconds);
    Take(RunRandomWalks(net_, goals_, options).Findings, RandomWalkTechnique);
  }
  void Search(const Deadline& deadline);

  const NetStructure& net_;
  CompiledNet compiled_;
  const std::vector<WalkGoal>& goals_;
  const WalkSettings& settings_;
  std::vector<GoalVerdict> verdicts_;
};

// One search a goal still open, each within an even share of what is left; a complete one
// decides them all.
void GoalRun::Search(const Deadline& deadline) {
  const Deadline all = deadline.Limited() ? deadline : Deadline::In(settings_.MostSeconds);
  SearchOptions options;
  // Half the memory at most: the exploration after the search needs its share too.
  const size_t fit = settings_.MemoryLimit > 0 ? settings_.MemoryLimit / 2 / SearchBytesPerMarking(net_.PlaceCount)
                                               : SIZE_MAX;
  // With a limit of 1 GiB and, say, 64 bytes a marking, fit is 8388608. Under a time limit that
  // stands; without one the default SearchMarkings lowers it to 65536.
  options.MostMarkings = std::min(fit, deadline.Limited() ? SIZE_MAX : settings_.SearchMarkings);
  for (size_t g = 0; g < goals_.size() && !all.Passed(); ++g) {
    if (verdicts_[g].Decided) continue;
    // Counted afresh on each pass, because an earlier search may have settled other goals too.
    // Goal g is still open, so the count is at least 1.
    options.Deadline = all.Share(1.0 / double(Open()));
    const SearchReport report = RunDirectedSearch(net_, goals_, g, options);
    // Must come before the completeness step below, which marks whatever is still open as
    // unreachable.
    Take(report.Findings, DirectedSearchTechnique);
    if (!report.Complete) continue;
    for (GoalVerdict& v : verdicts_)
      if (!v.Decided) v = {true, false, CompleteSearchTechnique};
    return;
  }
}

bool OfFormula(const Property& p) {
  return (p.Kind == PropertyKind::ExistsFinally || p.Kind == PropertyKind::AllGlobally) && p.Unsupported.empty() &&
         Walkable(p.Predicate);
}

}  // namespace

void DecideByWalks(const NetStructure& net, const std::vector<Property>& properties, const WalkSettings& settings,
                   const Deadline& deadline, std::vector<PlannedAnswer>& answers) {
  std::vector<WalkGoal> goals;
  // The property each goal came from: skipped properties make the two numberings differ.
  std::vector<size_t> index;
  for (size_t i = 0; i < properties.size(); ++i) {
    if (answers[i].Decided || !OfFormula(properties[i])) continue;
    // EF p looks for p; AG p for a marking without it.
    goals.push_back({&properties[i].Predicate, properties[i].Kind == PropertyKind::ExistsFinally});
    index.push_back(i);
  }
  const std::vector<GoalVerdict> verdicts = GoalRun(net, goals, settings).Run(deadline);
  for (size_t g = 0; g < goals.size(); ++g) {
    if (!verdicts[g].Decided) continue;
    // Met: EF true, AG false; unreachable: EF false, AG true.
    const bool truth = verdicts[g].Met == goals[g].Wanted;
    // For AG p Wanted is false: a met goal compares true with false and gives FALSE, an
    // unreachable one compares false with false and gives TRUE.
    answers[index[g]] = {true, truth ? "TRUE" : "FALSE", verdicts[g].Technique, -1};
  }
}

PlannedAnswer DeadlockByWalks(const NetStructure& net, const WalkSettings& settings, const Deadline& deadline) {
  const Formula deadlock = DeadlockPredicate();
  // The goal keeps a pointer to the formula, so the formula has to be a named local that lives
  // through the run.
  const std::vector<WalkGoal> goals = {{&deadlock, true}};
  const GoalVerdict v = GoalRun(net, goals, settings).Run(deadline).front();
  if (!v.Decided) return {};
  return {true, v.Met ? "TRUE" : "FALSE", v.Technique, -1};
}

}  // namespace zandorim
