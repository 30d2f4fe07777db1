// CTL on the decision diagram against the plain fixpoints of CtlReference: the whole set of
// markings where a random formula holds, on the small nets of the temporal tests and random
// nets, with the store collecting in the middle of the fixpoints on some of them.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "CtlReference.h"
#include "GeneratedNets.h"
#include "TemporalFormulas.h"
#include "analysis/GlobalProperties.h"
#include "analysis/temporal/SymbolicCtl.h"
#include "net/NetFile.h"

namespace zandorim {
namespace {

using MarkingSet = std::set<std::vector<int32_t>>;

// A sum of one to three places' tokens, or a constant.
uint32_t RandomInteger(FormulaBuilder& b, std::mt19937& random, int places) {
  const auto pick = [&](int n) { return int(random() % unsigned(n)); };
  if (pick(4) == 0) return b.Node(FormulaKind::Constant, {}, {}, pick(3));
  std::vector<int> items;
  for (int i = 0, n = 1 + pick(3); i < n; ++i) items.push_back(1 + pick(places));
  return b.Node(FormulaKind::TokenCount, {}, items);
}

uint32_t RandomAtom(FormulaBuilder& b, std::mt19937& random, int places, int transitions) {
  const auto pick = [&](int n) { return int(random() % unsigned(n)); };
  switch (pick(6)) {
    case 0: return b.Deadlock();
    case 1: return b.Node(FormulaKind::Fireable, {}, {1 + pick(transitions), 1 + pick(transitions)});
    case 2: {
      const uint32_t left = RandomInteger(b, random, places), right = RandomInteger(b, random, places);
      return b.Node(FormulaKind::Difference, {left, right});
    }
    default: break;
  }
  const uint32_t left = RandomInteger(b, random, places);
  const uint32_t right = pick(2) ? RandomInteger(b, random, places)
                                 : b.Node(FormulaKind::Sum, {RandomInteger(b, random, places), RandomInteger(b, random, places)});
  const FormulaKind comparison = FormulaKind(int(FormulaKind::IntegerLess) + pick(6));
  return b.Node(comparison, {left, right});
}

uint32_t RandomCtl(FormulaBuilder& b, std::mt19937& random, int depth, int places, int transitions) {
  const auto pick = [&](int n) { return int(random() % unsigned(n)); };
  if (depth == 0) {
    uint32_t atom = RandomAtom(b, random, places, transitions);
    // A difference is an integer: compare it with a small constant.
    if (b.F.Node(atom).Kind == FormulaKind::Difference)
      atom = b.Node(FormulaKind::IntegerLessOrEqual, {atom, b.Node(FormulaKind::Constant, {}, {}, pick(2))});
    return atom;
  }
  const auto sub = [&] { return RandomCtl(b, random, depth - 1, places, transitions); };
  const auto quantified = [&](uint32_t path) { return pick(2) ? b.E(path) : b.A(path); };
  switch (pick(11)) {
    case 0: return b.Not(sub());
    case 1: return b.And(sub(), sub());
    case 2: return b.Or(sub(), sub());
    case 3: return b.Node(FormulaKind(int(FormulaKind::Xor) + pick(3)), {sub(), sub()});
    case 4: return quantified(b.X(sub()));
    case 5:
    case 6: return quantified(b.F_(sub()));
    case 7:
    case 8: return quantified(b.G(sub()));
    default: {
      const uint32_t p = sub(), q = sub();
      return quantified(b.U(p, q));
    }
  }
}

MarkingSet SymbolicMarkings(SymbolicStateSpace& space, MddId set) {
  MarkingSet markings;
  const LocalStates& states = space.States();
  space.Sets().ForEachTuple(set, [&](const std::vector<uint32_t>& tuple) {
    std::vector<int32_t> m(size_t(states.PlaceCount()), 0);
    for (int level = 1; level <= states.Levels(); ++level)
      for (size_t i = 0; i < states.Places(level).size(); ++i)
        m[size_t(states.Places(level)[i])] = states.Tokens(level, tuple[size_t(level - 1)])[i];
    markings.insert(std::move(m));
  });
  return markings;
}

MarkingSet ReferenceMarkings(StateGraph& graph, const std::vector<bool>& holds) {
  MarkingSet markings;
  std::vector<int16_t> m(size_t(graph.PlaceCount()) + 1, 0);
  for (uint32_t s = 0; s < holds.size(); ++s) {
    if (!holds[s]) continue;
    graph.Marking(s, m.data());
    markings.insert(std::vector<int32_t>(m.begin() + 1, m.end()));
  }
  return markings;
}

// The formulas of one net: every subformula's set, not only the verdict, equals the reference.
void CompareOnNet(const NetStructure& net, std::mt19937& random, int formulas, size_t collectionInterval) {
  StateGraph graph(net, 0);
  CtlReference reference(graph);
  SymbolicOptions options;
  options.CollectionInterval = collectionInterval;
  SymbolicStateSpace space(SymbolicNetOf(net).Value(), options);
  ASSERT_TRUE(space.Build().Ok());
  for (int round = 0; round < formulas; ++round) {
    FormulaBuilder b;
    RandomCtl(b, random, 1 + round % 3, net.PlaceCount, std::max(1, int(net.TransitionCount)));
    const Result<MddId> set = SymbolicCtlSet(space, b.F);
    ASSERT_TRUE(set.Ok()) << set.Error().Message;
    const std::vector<bool> holds = reference.Holds(b.F, b.F.Root());
    ASSERT_EQ(SymbolicMarkings(space, *set), ReferenceMarkings(graph, holds)) << FormatNetText(net) << "round " << round;
    const Result<bool> verdict = CheckCtlSymbolically(space, b.F);
    ASSERT_TRUE(verdict.Ok());
    EXPECT_EQ(*verdict, bool(holds[0]));
  }
}

TEST(SymbolicCtl, AgreesWithTheFixpointsOnTheSmallNets) {
  std::mt19937 random(31);
  for (const char* text : {kChain, kMutex, kLoopOrLeave}) {
    const auto net = ParseNetText(text).ValueOr(nullptr);
    ASSERT_NE(net, nullptr);
    CompareOnNet(*net, random, 150, 0);
  }
}

// Random nets whose graphs are small; every other one collects after a few nodes, so that the
// sets held by the fixpoints must survive collections.
TEST(SymbolicCtl, AgreesWithTheFixpointsOnRandomNets) {
  std::mt19937 random(32);
  int compared = 0;
  for (int round = 0; compared < 60 && round < 400; ++round) {
    std::unique_ptr<NetStructure> net = RandomConservativeNet(random);
    // Only nets with small, finite graphs (a transition may break the conservation).
    GlobalPropertiesOptions probe;
    probe.Components = false;
    probe.Progress = [](const ExplorerProgress& progress) { return progress.Markings < 2000; };
    const GlobalProperties p = AnalyseGlobalProperties(*net, probe);
    if (p.End != ExplorationEnd::Complete || p.NearTokenCap || p.Coverability || !SymbolicNetOf(*net)) continue;
    CompareOnNet(*net, random, 20, compared % 2 ? 16 : 0);
    ++compared;
  }
  EXPECT_EQ(compared, 60);
}

TEST(SymbolicCtl, RefusesAPathFormulaThatIsNoCtl) {
  const auto net = ParseNetText(kMutex).ValueOr(nullptr);
  FormulaBuilder b;
  b.A(b.F_(b.G(b.AtLeast(2, 1))));
  SymbolicStateSpace space(SymbolicNetOf(*net).Value(), {});
  ASSERT_TRUE(space.Build().Ok());
  EXPECT_EQ(CheckCtlSymbolically(space, b.F).Code(), ResultCode::NotSupported);
}

}  // namespace
}  // namespace zandorim
