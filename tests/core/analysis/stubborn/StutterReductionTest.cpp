// LTL without next on graphs reduced by stubborn sets against the full graph, on random nets
// and formulas, and the cycle proviso on a net whose invisible cycle would otherwise hide a
// visible transition for ever.

#include <gtest/gtest.h>

#include <random>

#include "GeneratedNets.h"
#include "../temporal/TemporalFormulas.h"
#include "analysis/temporal/TemporalCheck.h"
#include "net/NetFile.h"

namespace zandorim {

namespace {

uint32_t RandomAtom(FormulaBuilder& b, const NetStructure& net, std::mt19937& random) {
  const auto pick = [&](int n) { return int(random() % unsigned(n)); };
  if (net.TransitionCount > 0 && pick(3) == 0) return b.Fireable(1 + pick(net.TransitionCount));
  return b.AtLeast(1 + pick(net.PlaceCount), 1 + pick(2));
}

uint32_t RandomNextFree(FormulaBuilder& b, const NetStructure& net, std::mt19937& random, int depth) {
  const auto pick = [&](int n) { return int(random() % unsigned(n)); };
  if (depth == 0) return RandomAtom(b, net, random);
  const auto sub = [&] { return RandomNextFree(b, net, random, depth - 1); };
  switch (pick(6)) {
    case 0: return b.Not(sub());
    case 1: return b.And(sub(), sub());
    case 2: return b.F_(sub());
    case 3: return b.G(sub());
    case 4: return b.U(sub(), sub());
    default: return b.Or(sub(), sub());
  }
}

Property LtlProperty(const Formula& f) {
  Property p;
  p.Id = "f";
  p.Kind = PropertyKind::Temporal;
  p.Predicate = f;
  return p;
}

TEST(StutterReduction, KeepsTheVerdictOfNextFreeFormulasOnRandomNets) {
  std::mt19937 random(350);
  int decided = 0, reducedOnes = 0;
  for (int round = 0; round < 80; ++round) {
    const std::unique_ptr<NetStructure> net = round % 2 == 0 ? RandomNet(random) : RandomConservativeNet(random);
    if (round % 3 == 0) RepeatTransitions(*net, 8);  // parallel edges: more independent pairs
    std::vector<Property> properties;
    for (int i = 0; i < 3; ++i) {
      FormulaBuilder b;
      b.A(RandomNextFree(b, *net, random, 1 + i));
      properties.push_back(LtlProperty(b.F));
    }
    TemporalOptions options;
    const std::vector<TemporalAnswer> full = CheckTemporal(*net, properties, options);
    options.Stubborn = true;
    const std::vector<TemporalAnswer> reduced = CheckTemporal(*net, properties, options);
    for (size_t i = 0; i < properties.size(); ++i) {
      if (full[i].Truth == Verdict::Undecided) continue;
      ++decided;
      reducedOnes += reduced[i].Stubborn;
      ASSERT_EQ(reduced[i].Truth, full[i].Truth) << FormatNetText(*net) << " formula " << i;
    }
  }
  EXPECT_GT(decided, 120);
  EXPECT_GT(reducedOnes, 80);
}

// t1 and t2 move a token round p1 and p2, which no atom sees; t3 moves p3's token to p4. In
// the first marking the set {t1} is stubborn and invisible, and so is {t2} in the next one: a
// graph without the proviso closes the cycle there and never fires t3, and finds
// A F G (p4 < 1) true. The proviso expands the marking that closes the cycle in full, and the
// path that fires t3 keeps p4 marked for ever.
TEST(StutterReduction, FiresTheVisibleTransitionThatAnInvisibleCycleWouldPutOff) {
  const std::unique_ptr<NetStructure> net = ParseNetText("NET 4 3 1 0 1 0 p1 | p2 | p2 | p1 | p3 | p4 |").ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  FormulaBuilder b;
  b.A(b.F_(b.G(b.Not(b.AtLeast(4, 1)))));
  TemporalOptions options;
  options.Stubborn = true;
  const std::vector<TemporalAnswer> answers = CheckTemporal(*net, {LtlProperty(b.F)}, options);
  EXPECT_TRUE(answers[0].Stubborn);
  EXPECT_EQ(answers[0].Truth, Verdict::False);
}

}  // namespace

}  // namespace zandorim
