/*
 * Checks net reductions by brute force: random or given nets are explored in full, reduced for a
 * chosen observation, and explored again. CompareOne holds the two explorations against each other
 * as sets of what the observation sees, and by their deadlocks. It then replays the reduced net's
 * paths in the net read. One random stream feeds the nets and the observations, so an added or
 * dropped draw changes all later rounds of a seed.
 */
#include "ReductionOracle.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "FormulaBuilder.h"
#include "analysis/StateSpaceExplorer.h"
#include "analysis/reduce/ObservedElements.h"

namespace zandorim {

namespace {

// The limit for random nets: a round whose net is not explored to the end within it is skipped,
// not failed.
constexpr uint32_t MostMarkings = 3000;

struct Explored {
  bool Complete = false;
  bool Deadlock = false;
  // Markings are kept in the order visited and Paths by id. ExpectPathsMapBack pairs them by
  // index, so the two orders must agree.
  std::vector<std::vector<int16_t>> Markings;
  std::vector<std::vector<int>> Paths;
};

Explored Explore(const NetStructure& net, size_t mostMarkings) {
  Explored explored;
  ExplorerOptions options;
  options.Visit = [&](const int16_t* m, uint32_t) {
    // Entry 0 is copied along, so that places keep their numbers from 1 as indices.
    explored.Markings.emplace_back(m, m + net.PlaceCount + 1);
    return explored.Markings.size() < mostMarkings;
  };
  StateSpaceExplorer explorer(net, options);
  // A run that came near the token cap counts as incomplete, so its markings are not used as a
  // reference.
  explored.Complete = explorer.Explore() == ExplorationEnd::Complete && !explorer.NearTokenCap();
  explored.Deadlock = explorer.Deadlocks() > 0;
  for (uint32_t id = 0; explored.Complete && id < explorer.Markings(); ++id) explored.Paths.push_back(explorer.PathTo(id));
  return explored;
}

// A net the rules find work in: places between transitions of one input and one output, twin
// transitions and places, branches that need a place never marked, and now and then an arc of
// weight two.
std::unique_ptr<NetStructure> ReducibleNet(std::mt19937& random) {
  // The remainder of a raw draw is used because mt19937 gives the same numbers on every platform,
  // which the standard distributions do not promise. n must be at least 1.
  const auto below = [&](int n) { return int(random() % unsigned(n)); };
  auto net = std::make_unique<NetStructure>();
  net->PlaceCount = int16_t(3 + below(6));
  net->TransitionCount = int16_t(2 + below(7));
  for (int p = 1; p <= net->PlaceCount; ++p) {
    const int kind = below(10);
    net->Marking[size_t(p)] = int16_t(kind < 4 ? 0 : kind < 9 ? 1 : 2);
  }
  net->NamePlaces();
  net->NameTransitions();
  const auto arcs = [&](NetList& list, int count) {
    for (int a = 0; a < count; ++a) {
      const std::string name = PlaceName(1 + below(net->PlaceCount));
      // Weight is the number of times a place stands in the list, so an arc of weight two is
      // appended twice. Two arcs that draw the same place add up in the same way.
      for (int w = below(8) == 0 ? 2 : 1; w > 0; --w) AppendNode(list, {0, name});
    }
  };
  for (int t = 1; t <= net->TransitionCount; ++t) {
    // At least one input is drawn, since the rules leave a net alone when a transition has none.
    // Outputs may be empty.
    arcs(net->Inputs[size_t(t)], below(3) == 0 ? 2 : 1);
    arcs(net->Outputs[size_t(t)], below(5) == 0 ? 0 : below(4) == 0 ? 2 : 1);
  }
  if (below(3) == 0) {  // the last transition a twin of another
    // The draw ends at the last transition but one, so none is its own twin; the minimum of two
    // transitions keeps the range from being empty.
    const int twin = 1 + below(net->TransitionCount - 1);
    net->Inputs[size_t(net->TransitionCount)] = net->Inputs[size_t(twin)];
    net->Outputs[size_t(net->TransitionCount)] = net->Outputs[size_t(twin)];
  }
  if (below(3) == 0) {  // the last place a twin of another
    const int last = net->PlaceCount, twin = 1 + below(last - 1);
    net->Marking[size_t(last)] = net->Marking[size_t(twin)];
    // The places were named before the marking changed, so the value kept there is set too. Places
    // counts from 0, Marking from 1.
    net->Places[size_t(last) - 1].Value = net->Marking[size_t(twin)];
    for (int t = 1; t <= net->TransitionCount; ++t)
      for (NetList* list : {&net->Inputs[size_t(t)], &net->Outputs[size_t(t)]}) {
        // The last place's own arcs go first, then it gets one for each of the twin's: a twin of
        // weight 2 gives two. This comes after the twin transitions are made and treats both
        // alike, so they stay twins.
        std::erase_if(*list, [&](const NetNode& n) { return n.Name == PlaceName(last); });
        const int64_t weight = CountNodes(*list, PlaceName(twin));
        for (int64_t w = 0; w < weight; ++w) AppendNode(*list, {0, PlaceName(last)});
      }
  }
  return net;
}

// Processes each going round a cycle of places with one token, the steps now and then taking
// a token of a shared place or giving one: the shape of most contest models.
std::unique_ptr<NetStructure> ProcessNet(std::mt19937& random) {
  const auto below = [&](int n) { return int(random() % unsigned(n)); };
  auto net = std::make_unique<NetStructure>();
  const int processes = 1 + below(2), steps = 2 + below(3), shared = 1 + below(2);
  // Each process has its own block of places, and the shared ones follow. With two processes of
  // three steps, the second owns p4 to p6 and the shared places start at p7.
  net->PlaceCount = int16_t(processes * steps + shared);
  net->TransitionCount = int16_t(processes * steps);
  for (int s = 1; s <= shared; ++s) net->Marking[size_t(processes * steps + s)] = int16_t(below(3));
  for (int i = 0; i < processes; ++i) net->Marking[size_t(i * steps + 1)] = 1;
  net->NamePlaces();
  net->NameTransitions();
  for (int i = 0; i < processes; ++i) {
    for (int s = 0; s < steps; ++s) {
      const size_t t = size_t(i * steps + s + 1);
      AppendNode(net->Inputs[t], {0, PlaceName(i * steps + s + 1)});
      // The last step returns to the first place of its own block: with three steps, t6 takes from
      // p6 and gives to p4.
      AppendNode(net->Outputs[t], {0, PlaceName(i * steps + (s + 1) % steps + 1)});
      const std::string resource = PlaceName(processes * steps + 1 + below(shared));
      // Taking and giving are drawn apart, so a shared place may gain tokens without bound.
      // Exploration then does not complete, and the round is skipped.
      if (below(3) == 0) AppendNode(net->Inputs[t], {0, resource});
      if (below(3) == 0) AppendNode(net->Outputs[t], {0, resource});
    }
  }
  return net;
}

// What a property observing these places and transitions reads of a marking.
std::vector<int> Seen(const int16_t* m, const CompiledNet& net, const std::vector<int>& places,
                      const std::vector<int>& transitions, const std::vector<int>& newPlace,
                      const std::vector<int>& newTransition) {
  std::vector<int> seen;
  for (const int p : places) seen.push_back(m[newPlace[size_t(p)]]);
  // A transition that was removed has the new number 0 and reads as not enabled. The test for 0
  // comes first, so 0 is never asked about as a transition.
  for (const int t : transitions) seen.push_back(newTransition[size_t(t)] != 0 && net.IsEnabled(m, newTransition[size_t(t)]));
  return seen;
}

// Maps each number to itself, so that Seen reads the net before reduction through the same code as
// the one after.
std::vector<int> Identity(int count) {
  std::vector<int> same(size_t(count) + 1);
  for (int i = 0; i <= count; ++i) same[size_t(i)] = i;
  return same;
}

// The mapped sequences fire in the net read, to markings that agree on every place left.
void ExpectPathsMapBack(const NetStructure& read, const ReducedNet& reduced, const Explored& explored) {
  for (size_t id = 0; id < explored.Markings.size(); ++id) {
    PlaceMarking m = read.Marking;
    // One reduced transition may stand for several of the net read, so a path can grow when mapped
    // back. The first step that does not fire ends the whole check, as a fatal assertion returns
    // from the function.
    for (const int t : OriginalSequence(reduced, explored.Paths[id])) ASSERT_EQ(read.Fire(m, t), 1) << "t" << t;
    for (int p = 1; p <= read.PlaceCount; ++p) {
      const int now = reduced.NewPlace[size_t(p)];
      if (now == 0) continue;
      ASSERT_EQ(m[size_t(p)], explored.Markings[id][size_t(now)]) << "p" << p;
    }
  }
}

// The net reduced for a property observing the places and transitions, against the net read;
// false when the net read is too large to explore, or the rules cannot take it.
bool CompareOne(const NetStructure& read, const Explored& original, const std::vector<int>& places,
                const std::vector<int>& transitions, const ReductionSettings& settings, ReductionComparison& figures,
                const std::string& what) {
  Property observed;
  observed.Kind = PropertyKind::PlaceBound;
  observed.BoundPlaces = places;
  if (!transitions.empty()) {
    FormulaBuilder b;
    b.Fireable(transitions);
    observed.Predicate = b.F;
  }
  const ReductionOutcome outcome = ReduceNet(read, {observed}, settings);
  ++figures.Compared;
  if (!outcome.Reduced) return false;
  ++figures.Reduced;
  figures.RuleUses.resize(outcome.Rules.size());
  // Adds 1 for a net however much the rule removed: two places and a transition still count once.
  for (size_t r = 0; r < outcome.Rules.size(); ++r)
    figures.RuleUses[r] += outcome.Rules[r].Places + outcome.Rules[r].Transitions > 0;
  const NetStructure& net = *outcome.Reduced->Net;
  // The visitor asks to stop when the limit is reached. With 40 original markings the limit is 41,
  // so a reduced net of 40 still completes and a larger one fails the next check.
  const Explored reduced = Explore(net, original.Markings.size() + 1);
  EXPECT_TRUE(reduced.Complete) << what;
  EXPECT_EQ(reduced.Deadlock, original.Deadlock) << what;
  const CompiledNet readRule(read), reducedRule(net);
  const std::vector<int> samePlace = Identity(read.PlaceCount), sameTransition = Identity(read.TransitionCount);
  // Sets, because a reduced net may have fewer markings: only the distinct views must match, with
  // none lost and none added.
  std::set<std::vector<int>> before, after;
  for (const auto& m : original.Markings) before.insert(Seen(m.data(), readRule, places, transitions, samePlace, sameTransition));
  for (const auto& m : reduced.Markings)
    after.insert(Seen(m.data(), reducedRule, places, transitions, outcome.Reduced->NewPlace, outcome.Reduced->NewTransition));
  EXPECT_EQ(after, before) << what;
  // Paths are filled only for a complete exploration, so without this test the replay would index
  // an empty vector.
  if (reduced.Complete) ExpectPathsMapBack(read, *outcome.Reduced, reduced);
  return true;
}

}  // namespace

ReductionComparison CompareReductions(int rounds, unsigned seed, const ReductionSettings& settings) {
  ReductionComparison figures;
  std::mt19937 random(seed);
  for (int round = 0; round < rounds; ++round) {
    const std::unique_ptr<NetStructure> read = round % 2 == 0 ? ReducibleNet(random) : ProcessNet(random);
    const Explored original = Explore(*read, MostMarkings);
    if (!original.Complete) continue;
    std::vector<int> places, transitions;
    for (int p = 1; p <= read->PlaceCount; ++p)
      if (random() % 2 == 0) places.push_back(p);
    for (int t = 1; t <= read->TransitionCount; ++t)
      if (random() % 5 == 0) transitions.push_back(t);
    CompareOne(*read, original, places, transitions, settings, figures, "round " + std::to_string(round));
    // Stops at the first round that fails, so later rounds do not bury its messages.
    if (testing::Test::HasFailure()) break;
  }
  return figures;
}

ReductionComparison CompareReductionsOn(const NetStructure& read, const std::vector<std::vector<int>>& placeSets,
                                        const std::vector<std::vector<int>>& transitionSets, uint32_t mostMarkings,
                                        const ReductionSettings& settings) {
  ReductionComparison figures;
  const Explored original = Explore(read, mostMarkings);
  // The figures are still all zero here, so a caller can tell from Compared that nothing was
  // checked.
  if (!original.Complete) return figures;
  // The net is explored once for all observations. Sets without a partner in the other list are
  // ignored.
  for (size_t i = 0; i < placeSets.size() && i < transitionSets.size(); ++i)
    CompareOne(read, original, placeSets[i], transitionSets[i], settings, figures, "observation " + std::to_string(i));
  return figures;
}

}  // namespace zandorim
