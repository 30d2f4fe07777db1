// The verdicts of the walks and the search against the full exploration's, on a table of
// formulas of the dining philosophers and on random nets: the walks decide only EF TRUE and
// AG FALSE, the search the other way only once it saw every marking, and never wrongly.

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "GeneratedNets.h"
#include "WalkFormulas.h"
#include "analysis/Examination.h"
#include "analysis/planner/WalkTechnique.h"
#include "net/NetFile.h"

namespace zandorim {

namespace {

using K = FormulaKind;

// The exploration's verdict of each property: "TRUE", "FALSE" or "" when it cannot say.
std::vector<std::string> Explored(const NetStructure& net, const std::vector<Property>& properties) {
  // One examination serves all the formulas, also those with fireable or deadlock atoms. Callers
  // index the verdicts by property, so they need one result line for each, in the same order.
  const ExaminationResult result = RunExamination(net, Examination::ReachabilityCardinality, properties, {});
  std::vector<std::string> verdicts;
  for (const std::string& line : result.Lines) {
    // The spaces around the word keep an id that merely contains it from matching.
    const size_t value = line.find(" TRUE ") != std::string::npos    ? 1
                         : line.find(" FALSE ") != std::string::npos ? 2
                                                                     : 0;
    verdicts.push_back(value == 1 ? "TRUE" : value == 2 ? "FALSE" : "");
  }
  return verdicts;
}

// Small nets: few short walks meet every marking there is to meet.
std::vector<PlannedAnswer> Decide(const NetStructure& net, const std::vector<Property>& properties, bool walk,
                                  bool search) {
  WalkSettings settings;
  settings.MostWalks = 32;
  settings.Depth = 64;
  // The two switches let a caller run one technique alone, so that a verdict can be traced to it.
  settings.Walk = walk;
  settings.Search = search;
  // DecideByWalks writes each answer at its property's index, so the vector has its full size
  // beforehand.
  std::vector<PlannedAnswer> answers(properties.size());
  DecideByWalks(net, properties, settings, Deadline(), answers);
  return answers;
}

// Philosophers-3: think p1-p3, forks p4-p6, first fork caught p7-p12, eat p13-p15; catching
// t1-t6, eating t7-t12, ending t13-t15.
struct FormulaCase {
  const char* Name;
  PropertyKind Kind;
  // Adds the formula to an empty builder; its outermost node must be added last, since m.F is used
  // as it then stands.
  std::function<void(FormulaBuilder&)> Make;
};

// A single marking can prove an EF, where the predicate holds, or refute an AG, where it fails.
// The opposite verdicts need every reachable marking.
const PropertyKind EF = PropertyKind::ExistsFinally, AG = PropertyKind::AllGlobally;

const FormulaCase kFormulaCases[] = {
    {"OneEats", EF, [](FormulaBuilder& m) { CompareSum(m, K::IntegerGreaterOrEqual, {13}, 1); }},
    {"TwoNeighboursEat", EF, [](FormulaBuilder& m) { CompareSum(m, K::IntegerGreaterOrEqual, {13, 14}, 2); }},
    {"ForksAtMostThree", AG, [](FormulaBuilder& m) { CompareSum(m, K::IntegerLessOrEqual, {4, 5, 6}, 3); }},
    {"SomeoneThinks", AG, [](FormulaBuilder& m) { CompareSum(m, K::IntegerGreaterOrEqual, {1, 2, 3}, 1); }},
    {"Dead", EF, [](FormulaBuilder& m) { m.Of(K::Deadlock); }},
    {"NeverDead", AG, [](FormulaBuilder& m) { m.Of(K::Not, {m.Of(K::Deadlock)}); }},
    {"EndFireable", EF, [](FormulaBuilder& m) { m.Fireable({13}); }},
    {"EatingNeverFireable", AG, [](FormulaBuilder& m) { m.Of(K::Not, {m.Fireable({7, 8, 9, 10, 11, 12})}); }},
    {"TokensKept", AG,
     [](FormulaBuilder& m) {
       const uint32_t all = m.Tokens({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
       m.Of(K::IntegerLessOrEqual, {all, m.Constant(6)});
     }},
    {"EatingImpliesNoFork", AG,
     [](FormulaBuilder& m) {
       const uint32_t eats = CompareSum(m, K::IntegerEqual, {13}, 1);
       m.Of(K::Implies, {eats, CompareSum(m, K::IntegerEqual, {4}, 0)});
     }},
    {"EatsXorThinks", AG,
     [](FormulaBuilder& m) {
       // Both sides are false while philosopher 1 holds just the first fork, in p7 or p10, so such
       // a marking refutes the AG.
       const uint32_t eats = CompareSum(m, K::IntegerEqual, {13}, 1);
       m.Of(K::Xor, {eats, CompareSum(m, K::IntegerEqual, {1}, 1)});
     }},
    {"ThinkingIsHavingNoFork", EF,
     [](FormulaBuilder& m) {
       // Philosopher 1 is in one of p1, p7, p10 and p13, so the two sides are opposite in each
       // marking and this EF has no witness.
       const uint32_t thinks = CompareSum(m, K::IntegerEqual, {1}, 1);
       m.Of(K::Equivalent, {thinks, CompareSum(m, K::IntegerNotEqual, {7, 10, 13}, 0)});
     }},
    {"EatAndCatch", EF,
     [](FormulaBuilder& m) {
       // Reachable with three forks: two for the philosopher who eats and one for the neighbour in
       // p8 or p11.
       const uint32_t eats = CompareSum(m, K::IntegerGreater, {13}, 0);
       m.Of(K::And, {eats, CompareSum(m, K::IntegerGreater, {8, 11}, 0)});
     }},
    {"AllEatOrAllThink", AG,
     [](FormulaBuilder& m) {
       // Eating takes two forks and there are three, so fewer than three eat at once and the first
       // operand carries the AG alone.
       const uint32_t eat = CompareSum(m, K::IntegerLess, {13, 14, 15}, 3);
       m.Of(K::Or, {eat, CompareSum(m, K::IntegerGreater, {1}, 5)});
     }},
};

// Runs the table through the walks alone and through the search alone, and holds both against the
// exploration. NeverDead, for one, is an AG that the marking with all first forks caught refutes:
// its truth is FALSE, so the walks must decide it. SomeoneThinks and the others are sorted by the
// same rule, from the explored verdict and not from a column in the table.
TEST(WalkVerdicts, WalksDecideOnlyByAWitnessAndTheSearchTheRestOnceComplete) {
  const std::unique_ptr<NetStructure> net = ParseNetText(PhilosophersNetText(3)).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  std::vector<Property> properties;
  for (const FormulaCase& c : kFormulaCases) {
    FormulaBuilder m;
    c.Make(m);
    properties.push_back(FormulaProperty(c.Name, c.Kind, m.F));
  }
  const std::vector<std::string> truth = Explored(*net, properties);
  const std::vector<PlannedAnswer> walked = Decide(*net, properties, true, false);
  const std::vector<PlannedAnswer> searched = Decide(*net, properties, false, true);
  int witnesses = 0, none = 0;
  for (size_t i = 0; i < properties.size(); ++i) {
    SCOPED_TRACE(properties[i].Id);
    // An empty truth would otherwise be counted below as a formula without a witness.
    ASSERT_FALSE(truth[i].empty());
    // The only verdicts a marking met can prove.
    const std::string byWitness = properties[i].Kind == EF ? "TRUE" : "FALSE";
    (truth[i] == byWitness ? witnesses : none) += 1;
    // Twenty-seven markings: every witness is met.
    EXPECT_EQ(walked[i].Decided, truth[i] == byWitness);
    if (walked[i].Decided) {
      EXPECT_EQ(walked[i].Value, byWitness);
      EXPECT_EQ(walked[i].Techniques, RandomWalkTechnique);
    }
    // Unlike the walks, the search must answer each formula here, and the technique it reports
    // tells a marking met from a state space seen to its end.
    ASSERT_TRUE(searched[i].Decided);
    EXPECT_EQ(searched[i].Value, truth[i]);
    EXPECT_EQ(searched[i].Techniques,
              truth[i] == byWitness ? DirectedSearchTechnique : CompleteSearchTechnique);
  }
  // The table holds formulas either way.
  EXPECT_GE(witnesses, 4);
  EXPECT_GE(none, 4);
}

// Random formulas: comparisons of random places with constants, under random connectives.
Formula RandomFormula(std::mt19937& random, int places, int transitions) {
  FormulaBuilder m;
  std::vector<uint32_t> atoms;
  // The bound n is drawn once, giving one to three atoms.
  for (int i = 0, n = 1 + int(random() % 3); i < n; ++i) {
    const int place = 1 + int(random() % uint32_t(places));
    // Constants 0 to 2 stay near the token counts of small nets, and let in comparisons that are
    // constant, such as p >= 0.
    const int64_t value = int64_t(random() % 3);
    const K kind = K(int(K::IntegerLess) + int(random() % 6));
    // About one atom in five is a fireable one. The test of transitions comes before the modulo,
    // which would divide by zero in a net without transitions.
    atoms.push_back(random() % 5 == 0 && transitions > 0 ? m.Fireable({1 + int(random() % uint32_t(transitions))})
                                                         : CompareSum(m, kind, {place}, value));
  }
  // A lone atom stays the root without a connective.
  if (atoms.size() > 1) m.Of(random() % 2 ? K::And : K::Or, atoms);
  // The root is read before the new node is added, so the negation wraps the whole formula.
  if (random() % 3 == 0) m.Of(K::Not, {m.F.Root()});
  return m.F;
}

TEST(WalkVerdicts, AgreeWithTheExplorationOnRandomNets) {
  std::mt19937 random(35);
  int decided = 0;
  for (int round = 0; round < 150; ++round) {
    const std::unique_ptr<NetStructure> net = RandomConservativeNet(random);
    std::vector<Property> properties;
    // Even indices give EF and odd ones AG. The lower bound of 1 keeps RandomFormula from dividing
    // by zero in a net without places.
    for (int i = 0; i < 4; ++i)
      properties.push_back(FormulaProperty("f" + std::to_string(i), i % 2 ? AG : EF,
                                           RandomFormula(random, std::max<int>(1, net->PlaceCount),
                                                         net->TransitionCount)));
    // Stands after the formulas are drawn, so a skipped net still uses up its random numbers;
    // moving it up would change the nets of later rounds.
    if (net->PlaceCount == 0) continue;
    const std::vector<std::string> truth = Explored(*net, properties);
    const std::vector<PlannedAnswer> answers = Decide(*net, properties, true, true);
    for (size_t i = 0; i < properties.size(); ++i) {
      // Leaving a property open is allowed here; a wrong verdict is not.
      if (!answers[i].Decided) continue;
      ++decided;
      ASSERT_EQ(answers[i].Value, truth[i]) << FormatNetText(*net) << " property " << i;
    }
  }
  // At most 150 times 4, or 600, properties can be decided. Without this floor the test would pass
  // even if none were.
  EXPECT_GT(decided, 300);
}

}  // namespace

}  // namespace zandorim
