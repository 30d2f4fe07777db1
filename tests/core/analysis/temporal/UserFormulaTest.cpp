// Formulas as people write them: which logic checks them, their verdicts, and the firing
// sequences that show them replayed under the firing rule; and the memory limit, which leaves
// a formula it stops unanswered.

#include <gtest/gtest.h>

#include "LassoSemantics.h"
#include "TemporalFormulas.h"
#include "analysis/temporal/FormulaText.h"
#include "analysis/temporal/TemporalCheck.h"
#include "analysis/temporal/UserFormula.h"
#include "net/NetFile.h"
#include "reach/CompiledNet.h"

namespace zandorim {
namespace {

struct UserCase {
  const char* name;
  const char* net;
  const char* text;
  TemporalLogic logic;
  bool holds;
  bool shown;  // with a witness or counterexample
};

constexpr TemporalLogic Ctl = TemporalLogic::Ctl, Ltl = TemporalLogic::Ltl;

const UserCase kUserCases[] = {
    {"EFWitness", kChain, "EF p3 >= 1", Ctl, true, true},
    {"AGCounterexample", kChain, "AG p3 = 0", Ctl, false, true},
    {"NegatedEFCounterexample", kChain, "!EF p3 >= 1", Ctl, false, true},
    {"NegatedAGThatFailsHasNoPath", kMutex, "!AG (p2 = 0 | p4 = 0)", Ctl, false, false},
    {"AGThatHoldsHasNoPath", kMutex, "AG !(p2 >= 1 & p4 >= 1)", Ctl, true, false},
    {"NestedCtlHasNoPath", kMutex, "AG EF (p1 >= 1 & p3 >= 1)", Ctl, true, false},
    {"EUWitnessThroughItsFirstOperand", kChain, "E [p1 >= 1 | p2 >= 1 U p3 >= 1]", Ctl, true, true},
    {"EUBlockedHasNoPath", kChain, "E [p1 >= 1 U p3 >= 1]", Ctl, false, false},
    {"EXWitnessIsOneStep", kMutex, "EX p2 >= 1", Ctl, true, true},
    {"AXCounterexampleIsOneStep", kMutex, "AX p2 >= 1", Ctl, false, true},
    {"AtADeadlockEXFails", kChain, "EF (deadlock & EX true)", Ctl, false, false},
    {"AtADeadlockAXHolds", kChain, "AG (deadlock -> AX false)", Ctl, true, false},
    {"PathFormulaIsForAllPaths", kMutex, "G F p2 >= 1", Ltl, false, true},
    {"ExistentialLtlWitness", kMutex, "E G F p2 >= 1", Ltl, true, true},
    {"TheDeadlockRepeats", kChain, "F G p3 >= 1", Ltl, true, false},
    {"CounterexampleIntoTheDeadlock", kChain, "G p1 >= 1", Ltl, false, true},
    {"CounterexampleOnTheLoop", kLoopOrLeave, "F deadlock", Ltl, false, true},
    {"RequestWithoutGrant", kMutex, "G (fireable(t1) -> F p2 >= 1)", Ltl, false, true},
};

class UserTable : public testing::TestWithParam<UserCase> {};

// Each step of the path is enabled where it is fired (a step of no transition only at a
// deadlock). A CTL path ends where the predicate under EF, EX or EU holds, or the one under AG
// or AX fails, after one step for X and through the first operand of U;
// an LTL lasso closes, and the path formula fails along it under A and holds under E.
TEST_P(UserTable, ChecksInItsLogicAndThePathReplays) {
  const UserCase& c = GetParam();
  const auto net = ParseNetText(c.net).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  Result<Formula> parsed = ParseFormulaText(c.text, OwnNames(*net));
  ASSERT_TRUE(parsed) << parsed.Error().Message;
  Result<UserFormula> user = ClassifyFormula(std::move(parsed).Value());
  ASSERT_TRUE(user) << user.Error().Message;
  EXPECT_EQ(user->Logic, c.logic);
  StateGraph graph(*net, 0);
  const Result<FormulaAnswer> answer = CheckUserFormula(graph, *user);
  ASSERT_TRUE(answer) << answer.Error().Message;
  EXPECT_EQ(answer->Holds, c.holds);
  ASSERT_EQ(answer->Path.has_value(), c.shown);
  if (!answer->Path) return;

  const Formula& f = user->Tree;
  uint32_t quantified = f.Root();
  while (f.Node(quantified).Kind == FormulaKind::Not) quantified = f.Node(quantified).Children[0];
  const bool exists = f.Node(quantified).Kind == FormulaKind::ExistsPath;
  const uint32_t path = f.Node(quantified).Children[0];
  const CompiledNet compiled(*net);
  std::vector<std::vector<int16_t>> markings =
      ReplayedMarkings(graph, compiled, net->PlaceCount, answer->Path->Prefix, answer->Path->Cycle);
  ASSERT_FALSE(testing::Test::HasFailure());
  if (c.logic == Ctl) {
    EXPECT_TRUE(answer->Path->Cycle.empty());
    const FormulaNode& operation = f.Node(path);
    EXPECT_EQ(f.Holds(operation.Children.back(), markings.back().data(), compiled), exists);
    if (operation.Kind == FormulaKind::Next) {
      EXPECT_EQ(markings.size(), 2u);  // one step
    }
    if (operation.Kind == FormulaKind::Until) {
      for (size_t i = 0; i + 1 < markings.size(); ++i) {
        EXPECT_TRUE(f.Holds(operation.Children[0], markings[i].data(), compiled));
      }
    }
    return;
  }
  ASSERT_FALSE(answer->Path->Cycle.empty());
  const size_t loop = answer->Path->Prefix.size();
  EXPECT_EQ(markings.back(), markings[loop]);
  markings.pop_back();
  const auto atom = [&](uint32_t n, size_t i) { return f.Holds(n, markings[i].data(), compiled); };
  EXPECT_EQ(OnLasso(f, path, markings.size(), loop, atom)[0], exists);
}

INSTANTIATE_TEST_SUITE_P(Nets, UserTable, testing::ValuesIn(kUserCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UserFormula, AFormulaOfNeitherLogicIsRefused) {
  const auto net = ParseNetText(kMutex).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  for (const char* text : {"E G p1 >= 1 & F p2 >= 1", "A (F p1 >= 1 & EF p2 >= 1)", "G EF p1 >= 1"}) {
    Result<Formula> parsed = ParseFormulaText(text, OwnNames(*net));
    ASSERT_TRUE(parsed) << text;
    const Result<UserFormula> user = ClassifyFormula(std::move(parsed).Value());
    ASSERT_FALSE(user) << text;
    EXPECT_EQ(user.Code(), ResultCode::NotSupported);
  }
}

// Independent switches: 2^count markings.
std::string Switches(int count) {
  std::string text = "NET " + std::to_string(2 * count) + " " + std::to_string(2 * count) + " ";
  for (int i = 0; i < count; ++i) text += " 1 0";
  for (int i = 0; i < count; ++i) {
    const std::string on = "p" + std::to_string(2 * i + 1), off = "p" + std::to_string(2 * i + 2);
    text += "\n " + on + " | " + off + " |\n " + off + " | " + on + " |";
  }
  return text;
}

TEST(UserFormula, TheMemoryLimitLeavesAFormulaItStopsUnanswered) {
  const auto net = ParseNetText(Switches(20)).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  const NetNames names = OwnNames(*net);
  const auto user = [&](const char* text) { return ClassifyFormula(ParseFormulaText(text, names).Value()).Value(); };
  constexpr size_t Limit = 4 << 20;  // some ten thousand markings of a million
  StateGraph graph(*net, Limit);
  for (const char* text : {"AG !deadlock", "G p1 + p2 = 1"}) {  // each needs the whole graph
    const Result<FormulaAnswer> stopped = CheckUserFormula(graph, user(text));
    ASSERT_FALSE(stopped) << text;
    EXPECT_EQ(stopped.Code(), ResultCode::Limit) << stopped.Error().Message;
  }
  EXPECT_GT(graph.Markings(), 1000u);
  EXPECT_LT(graph.Markings(), 100000u);
  // A formula the explored markings decide is still answered, on the full graph too.
  const Result<FormulaAnswer> early = CheckUserFormula(graph, user("EF (p2 >= 1 & p4 >= 1)"));
  ASSERT_TRUE(early) << early.Error().Message;
  EXPECT_TRUE(early->Holds);

  // The examinations' entry says the same: no verdict, and the limit as its reason.
  std::vector<Property> properties(2);
  for (Property& p : properties) p.Kind = PropertyKind::Temporal;
  properties[0].Predicate = user("AG !deadlock").Tree;
  properties[1].Predicate = user("EF p2 >= 1").Tree;
  std::vector<size_t> decided;
  TemporalOptions options;
  options.MemoryLimit = Limit;
  options.Decided = [&](size_t i, const TemporalAnswer&) { decided.push_back(i); };
  const std::vector<TemporalAnswer> answers = CheckTemporal(*net, properties, options);
  EXPECT_EQ(answers[0].Truth, Verdict::Undecided);
  EXPECT_TRUE(answers[0].MemoryLimit);
  EXPECT_EQ(answers[1].Truth, Verdict::True);
  EXPECT_EQ(decided, std::vector<size_t>{1});
}

}  // namespace
}  // namespace zandorim
