/*
 * Answers examinations of a coloured net from the explicit state space of its unfolding. Both
 * entry points split on AskedOfColours: other examinations go to the unfolded net's own runner or
 * planner, while the coloured ones go through ColouredResult, which either refuses or asks
 * ColouredVerdict to explore. There a visit callback adds up each coloured place's tokens and
 * stops the exploration once a marking settles the answer; what is left is read from the finished
 * explorer. Every returned line then passes through WithTechnique, once, before it reaches the
 * caller.
 */
#include "colored/ColouredExamination.h"

#include <algorithm>

#include "analysis/NetClassification.h"
#include "analysis/StateSpaceExplorer.h"
#include "analysis/StronglyConnectedComponents.h"
#include "base/Techniques.h"

namespace zandorim {

namespace {

// Gives FindComponents the node and edge access it walks by. It holds only a reference, so it must
// not outlive the explorer, and the edges have to have been kept during the exploration.
struct Graph {
  const StateSpaceExplorer& Explorer;
  uint64_t Nodes() const { return Explorer.Markings(); }
  uint64_t EdgeStart(uint32_t v) const { return Explorer.EdgeStart(v); }
  uint32_t EdgeTarget(uint64_t e) const { return Explorer.EdgeTarget(e); }
};

// The sum is 64 bits wide because the single counts are 16: two members with 20000 tokens each
// make 40000, more than int16_t holds. A group without members gives 0.
int64_t Total(const std::vector<int>& members, const int16_t* marking) {
  int64_t total = 0;
  for (const int p : members) total += marking[p];
  return total;
}

bool SomeEnabled(const StateSpaceExplorer& explorer, const std::vector<int>& members, const int16_t* marking) {
  return std::any_of(members.begin(), members.end(),
                     [&](int t) { return explorer.Compiled().IsEnabled(marking, t); });
}

// Every coloured transition enabled somewhere in every terminal component.
bool EveryGroupLive(const StateSpaceExplorer& explorer, const UnfoldingMap& map) {
  // A coloured transition left without unfolded ones can never fire, so the net is not live
  // whatever the graph looks like. Without any coloured transitions the answer stays true.
  bool live = std::none_of(map.Transitions.begin(), map.Transitions.end(),
                           [](const UnfoldingMap::Group& g) { return g.Members.empty(); });
  // One slot more than there are places, since members count from 1 and index the buffer directly.
  std::vector<int16_t> m(size_t(explorer.PlaceCount()) + 1, 0);
  // In a finite graph every marking leads into some terminal component, and inside one every
  // marking reaches every other. A group enabled at one marking of each terminal component can
  // therefore fire again from anywhere, and one that is missing from a single terminal component
  // is lost once that component is entered.
  FindComponents(Graph{explorer}, [&](uint32_t, std::span<const uint32_t> members, bool terminal) {
    if (!terminal || !live) return live;
    for (const UnfoldingMap::Group& group : map.Transitions) {
      bool seen = false;
      // The search ends at the first marking that enables the group, so only a group that is never
      // enabled costs a walk over the whole component.
      for (size_t i = 0; i < members.size() && !seen; ++i) {
        explorer.Marking(members[i], m.data());
        seen = SomeEnabled(explorer, group.Members, m.data());
      }
      if (!seen) return live = false;
    }
    return true;
  });
  return live;
}

// A verdict that the markings met decide however the exploration ended: a coloured place
// that holds two tokens (or grows without bound) is no one-safe net; every coloured place
// changing leaves none stable; every coloured transition enabled makes the net quasi-live.
std::optional<bool> VerdictSoFar(Examination examination, bool unsafe, ExplorationEnd end,
                                 const std::vector<char>& changed, bool everyGroupEnabled) {
  switch (examination) {
    case Examination::OneSafe:
      if (unsafe || end == ExplorationEnd::Unbounded) return false;
      break;
    case Examination::StableMarking:
      // No zero left means every coloured place has differed from its initial total at least once.
      // With no coloured places the list is empty and the answer is false as well.
      if (std::find(changed.begin(), changed.end(), 0) == changed.end()) return false;
      break;
    case Examination::QuasiLiveness:
      if (everyGroupEnabled) return true;
      break;
    // Liveness is never settled early: it depends on the terminal components, which are known only
    // from the whole graph.
    default: break;
  }
  return std::nullopt;
}

// Reads what the explorer recorded over all markings it met. After a partial exploration, false
// means only that some group has not been seen enabled yet. A group without members makes it false
// for good.
bool EveryGroupEnabled(const StateSpaceExplorer& explorer, const UnfoldingMap& map) {
  return std::all_of(map.Transitions.begin(), map.Transitions.end(), [&](const UnfoldingMap::Group& g) {
    return std::any_of(g.Members.begin(), g.Members.end(), [&](int t) { return explorer.EverEnabled()[size_t(t)]; });
  });
}

// The verdict from the reachability graph; none when the exploration stops short of one.
std::optional<bool> ColouredVerdict(const NetStructure& net, const UnfoldingMap& map, Examination examination,
                                    const ExaminationOptions& options, ExplorationEnd& end, std::string& problem,
                                    bool& parallel) {
  bool unsafe = false;
  std::vector<char> changed(map.Places.size(), 0);
  std::vector<int64_t> initial(map.Places.size(), 0);
  ExplorerOptions explore;
  // Only EveryGroupLive walks the graph, so the other examinations are spared the memory for
  // edges.
  explore.KeepEdges = examination == Examination::Liveness;
  explore.MemoryLimit = options.MemoryLimit;
  explore.Threads = options.Threads;
  explore.Progress = [&](const ExplorerProgress&) { return !options.Deadline.Passed(); };
  explore.Visit = [&](const int16_t* m, uint32_t id) {
    for (size_t g = 0; g < map.Places.size(); ++g) {
      const int64_t total = Total(map.Places[g].Members, m);
      // Marking 0 sets the totals that later ones are compared with, so it has to be visited
      // first. A place of two colours going from 1 and 0 tokens to 0 and 1 keeps total 1 and
      // counts as unchanged, though both unfolded places changed.
      if (id == 0) initial[g] = total;
      unsafe |= total > 1;
      changed[g] |= total != initial[g];
    }
    // Once a marking decides the verdict, no more are needed.
    return !VerdictSoFar(examination, unsafe, ExplorationEnd::Complete, changed, false);
  };
  StateSpaceExplorer explorer(net, explore);
  end = explorer.Explore();
  parallel = explorer.RanOnThreads();
  // The markings met are reachable whatever stopped the exploration.
  if (const std::optional<bool> early = VerdictSoFar(examination, unsafe, end, changed, EveryGroupEnabled(explorer, map)))
    return early;
  if (end == ExplorationEnd::Complete && explorer.NearTokenCap()) {
    problem = NearTokenCapReason();
    return std::nullopt;
  }
  if (end != ExplorationEnd::Complete) {
    const Result<> outcome = ExplorationOutcome(end, explorer.Markings(), explorer.PlaceCount());
    problem = outcome ? std::string() : outcome.Error().Message;
    // A stop for a settled verdict has returned above, so one that gets here with the deadline
    // passed is put down to the time limit.
    if (end == ExplorationEnd::Stopped && options.Deadline.Passed()) problem = "the time limit was reached";
    return std::nullopt;
  }
  // With the early verdicts ruled out, the first three cases can only give true, true and false
  // here. Liveness alone still needs work on the graph.
  switch (examination) {
    case Examination::OneSafe: return !unsafe;
    case Examination::StableMarking: return std::find(changed.begin(), changed.end(), 0) != changed.end();
    case Examination::QuasiLiveness: return EveryGroupEnabled(explorer, map);
    default: return EveryGroupLive(explorer, map);
  }
}

// The classes of the unfolded net are not those of the coloured one (the unfolding leaves out
// what can never be marked or fire), so none is given.
ExaminationResult NoClassification() {
  ExaminationResult result;
  for (const NetProperty property : GenericProperties) {
    const std::string name(NetPropertyName(property));
    result.Lines.push_back("PROPERTY " + name + " CANNOT_COMPUTE");
    result.Reasons.push_back(name + ": the classification of a coloured net is not given");
  }
  return result;
}

// OneSafe, StableMarking, QuasiLiveness and Liveness asked of the coloured places and
// transitions; no classification.
ExaminationResult ColouredResult(const NetStructure& net, const UnfoldingMap& map, Examination examination,
                                const std::vector<Property>& properties, const ExaminationOptions& options) {
  if (examination == Examination::GenericProperties) return NoClassification();
  ExaminationResult result;
  const std::string name(ExaminationName(examination));
  // Checked before exploring, so a net that differs from the rules costs no state space.
  if (const std::string difference = ContestRuleDifference(net); !difference.empty()) {
    result.Lines = {"CANNOT_COMPUTE"};
    result.Reasons = {name + ": " + difference};
    return result;
  }
  std::string problem;
  ExplorationEnd end = ExplorationEnd::Complete;
  bool parallel = false;
  const std::optional<bool> verdict = ColouredVerdict(net, map, examination, options, end, problem, parallel);
  if (!verdict) {
    // Only running out of memory sets this flag; a passed deadline shows in the reason alone.
    result.LimitReached = end == ExplorationEnd::MemoryLimit;
    result.Lines = {"CANNOT_COMPUTE"};
    result.Reasons = {name + ": " + problem};
    return result;
  }
  result.Lines = {"FORMULA " + name + (*verdict ? " TRUE" : " FALSE") + TechniquesText({ExplicitTechniques(parallel)})};
  return result;
}

// Every answer is one of the unfolded net, and its line says so.
void NameTheUnfolding(std::vector<std::string>& lines) {
  for (std::string& line : lines) line = WithTechnique(line, UnfoldingTechnique);
}

bool AskedOfColours(Examination examination) {
  return examination == Examination::OneSafe || examination == Examination::StableMarking ||
         examination == Examination::QuasiLiveness || examination == Examination::Liveness ||
         examination == Examination::GenericProperties;
}

}  // namespace

ExaminationResult RunColouredExamination(const NetStructure& net, const UnfoldingMap& map, Examination examination,
                                         const std::vector<Property>& properties, const ExaminationOptions& options) {
  ExaminationOptions told = options;
  // Wrapped only when set, so that an empty callback stays empty for the callee to test. The
  // lambda refers to the caller's options, which outlive the call.
  if (options.Answered)
    told.Answered = [&options](const std::string& line) { options.Answered(WithTechnique(line, UnfoldingTechnique)); };
  if (!AskedOfColours(examination)) {
    ExaminationResult result = RunExamination(net, examination, properties, told);
    NameTheUnfolding(result.Lines);
    return result;
  }
  // The unfolded net's answers are told only once the coloured ones have replaced them.
  ExaminationOptions quiet = options;
  quiet.Answered = nullptr;
  ExaminationResult result = ColouredResult(net, map, examination, properties, quiet);
  NameTheUnfolding(result.Lines);
  // The lines already name the unfolding at this point, so they go to the callback as they are.
  if (options.Answered)
    for (const std::string& line : result.Lines) options.Answered(line);
  return result;
}

ExaminationResult PlanColouredExamination(const NetStructure& net, const UnfoldingMap& map, Examination examination,
                                          const std::vector<Property>& properties, const PlanOptions& options) {
  if (!AskedOfColours(examination)) {
    PlanOptions told = options;
    if (options.Answer)
      told.Answer = [&options](const std::string& line) { options.Answer(WithTechnique(line, UnfoldingTechnique)); };
    ExaminationResult result = PlanExamination(net, examination, properties, told);
    NameTheUnfolding(result.Lines);
    return result;
  }
  ExaminationOptions explicitOptions = options.Explicit;
  // Without a positive time limit, the deadline already in the explicit options stays in force.
  if (options.TimeLimit > 0) explicitOptions.Deadline = Deadline::In(options.TimeLimit);
  // Handed on unwrapped, unlike above: RunColouredExamination names the unfolding before telling a
  // line, and a wrapper here would name it twice.
  if (options.Answer) explicitOptions.Answered = options.Answer;
  return RunColouredExamination(net, map, examination, properties, explicitOptions);
}

}  // namespace zandorim
