// LTL through the tableau automaton and the product's emptiness: known verdicts on small nets
// with their counterexamples replayed under the firing rule, and the translation against the
// plain semantics of LTL on random ultimately periodic words.

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "LassoSemantics.h"
#include "TemporalFormulas.h"
#include "analysis/temporal/LtlChecker.h"
#include "analysis/temporal/LtlFormula.h"
#include "net/NetFile.h"
#include "reach/CompiledNet.h"

namespace zandorim {
namespace {

// One row: the net as text, the path formula and whether it holds on all paths. Here the node
// number that path returns is used: the test puts it under A, and evaluates it again along the
// counterexample.
struct LtlCase {
  const char* name;
  const char* net;
  std::function<uint32_t(FormulaBuilder&)> path;  // under A
  bool holds;
};

// A path that reaches a deadlock goes on by repeating that marking, so X looks at the same marking
// again. X X X over p3 therefore holds on kChain, although the net has no path of three steps. The
// last row shows a disjunction that holds although its first half alone, G over p1, fails in the
// row before.
const LtlCase kLtlCases[] = {
    {"EventuallyTheEnd", kChain, [](FormulaBuilder& b) { return b.F_(b.AtLeast(3, 1)); }, true},
    {"TheDeadlockRepeatsItself", kChain, [](FormulaBuilder& b) { return b.F_(b.G(b.AtLeast(3, 1))); }, true},
    {"NextAtTheDeadlockIsItself", kChain, [](FormulaBuilder& b) { return b.X(b.X(b.X(b.AtLeast(3, 1)))); }, true},
    {"NeverTheEndFails", kChain, [](FormulaBuilder& b) { return b.G(b.Not(b.AtLeast(3, 1))); }, false},
    {"UntilTheMiddle", kChain, [](FormulaBuilder& b) { return b.U(b.AtLeast(1, 1), b.AtLeast(2, 1)); }, true},
    {"MutualExclusion", kMutex, [](FormulaBuilder& b) { return b.G(b.Not(b.And(b.AtLeast(2, 1), b.AtLeast(4, 1)))); },
     true},
    {"InfinitelyOftenCriticalFails", kMutex, [](FormulaBuilder& b) { return b.G(b.F_(b.AtLeast(2, 1))); }, false},
    {"RequestIsGrantedFails", kMutex,
     [](FormulaBuilder& b) { return b.G(b.Implies(b.Fireable(1), b.F_(b.AtLeast(2, 1)))); }, false},
    {"LeavingIsNotCertain", kLoopOrLeave, [](FormulaBuilder& b) { return b.F_(b.Deadlock()); }, false},
    {"StayingIsNotCertain", kLoopOrLeave, [](FormulaBuilder& b) { return b.G(b.AtLeast(1, 1)); }, false},
    {"StayOrLeaveForGood", kLoopOrLeave,
     [](FormulaBuilder& b) { return b.Or(b.G(b.AtLeast(1, 1)), b.F_(b.G(b.AtLeast(2, 1)))); }, true},
};

class LtlTable : public testing::TestWithParam<LtlCase> {};

// A counterexample: every step enabled (a step of no transition only at a deadlock), the
// cycle back to its first marking, and the formula false along the lasso.
TEST_P(LtlTable, GivesTheVerdictAndACounterexampleThatReplays) {
  const auto net = ParseNetText(GetParam().net).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  FormulaBuilder b;
  const uint32_t path = GetParam().path(b);
  b.A(path);
  StateGraph graph(*net, 0);
  const Result<LtlVerdict> verdict = CheckLtl(graph, b.F);
  ASSERT_TRUE(verdict) << verdict.Error().Message;
  EXPECT_EQ(verdict->Holds, GetParam().holds);
  // A path must come with each false verdict and with no true one.
  EXPECT_EQ(verdict->Path.has_value(), !GetParam().holds);
  if (!verdict->Path) return;
  const CompiledNet compiled(*net);
  // The cycle may not be empty even at a deadlock, where it is a step of no transition, since the
  // path has to be infinite.
  ASSERT_FALSE(verdict->Path->Cycle.empty());
  std::vector<std::vector<int16_t>> markings =
      ReplayedMarkings(graph, compiled, net->PlaceCount, verdict->Path->Prefix, verdict->Path->Cycle);
  // The replay reports a step that is not enabled and stops early; markings could then be too
  // short for the index below.
  ASSERT_FALSE(testing::Test::HasFailure());
  const size_t loop = verdict->Path->Prefix.size();
  // A prefix of two steps and a cycle of three give six markings, 0 to 5, and marking 5 must equal
  // marking 2.
  EXPECT_EQ(markings.back(), markings[loop]);
  // The repeated marking is dropped so that each position of the lasso is listed once.
  markings.pop_back();
  const auto atom = [&](uint32_t n, size_t i) { return b.F.Holds(n, markings[i].data(), compiled); };
  EXPECT_FALSE(OnLasso(b.F, path, markings.size(), loop, atom)[0]);
}

INSTANTIATE_TEST_SUITE_P(Nets, LtlTable, testing::ValuesIn(kLtlCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An ultimately periodic word over two atoms, as a system of its positions.
class Word : public LabelledSystem {
 public:
  // The node a0 is read from bit 0 of a letter and any other atom from bit 1. The order of
  // atomNodes decides only the bits that Atoms returns.
  Word(std::vector<uint8_t> letters, size_t loop, std::vector<uint32_t> atomNodes, uint32_t a0)
      : letters_(std::move(letters)), loop_(loop), atomNodes_(std::move(atomNodes)), a0_(a0) {}
  uint64_t Atoms(uint32_t i) override {
    uint64_t bits = 0;
    // Bit k stands for the k-th atom of the list, which need not match the order within a letter:
    // with the list a1, a0 and letter 1, only a0 is true and the result is 2.
    for (size_t k = 0; k < atomNodes_.size(); ++k)
      if (Letter(atomNodes_[k], i)) bits |= uint64_t(1) << k;
    return bits;
  }
  void Successors(uint32_t i, std::vector<std::pair<uint32_t, int>>& out) override {
    // Each position has exactly one successor: with three letters and loop 1 the walk goes 0, 1,
    // 2, 1, 2 and so on.
    out = {{i + 1 == letters_.size() ? uint32_t(loop_) : i + 1, 0}};
  }
  bool Letter(uint32_t node, size_t i) const { return (letters_[i] >> (node == a0_ ? 0 : 1)) & 1; }

 private:
  std::vector<uint8_t> letters_;
  size_t loop_;
  std::vector<uint32_t> atomNodes_;
  uint32_t a0_;
};

// Unlike the CTL generator it adds no quantifiers, so path operators nest freely. The leaves reuse
// the two given atom nodes, which keeps the alphabet at four letters.
uint32_t RandomLtl(FormulaBuilder& b, std::mt19937& random, int depth, uint32_t a0, uint32_t a1) {
  const auto pick = [&](int n) { return int(random() % unsigned(n)); };
  if (depth == 0) return pick(2) ? a0 : a1;
  const auto sub = [&] { return RandomLtl(b, random, depth - 1, a0, a1); };
  switch (pick(7)) {
    case 0: return b.Not(sub());
    case 1: return b.And(sub(), sub());
    case 2: return b.Or(sub(), sub());
    case 3: return b.X(sub());
    case 4: return b.F_(sub());
    case 5: return b.G(sub());
    default: return b.U(sub(), sub());
  }
}

// Since a word is a system with a single path, the product has an accepting lasso exactly when the
// automaton accepts that word. That gives 400 formulas, each also negated, on eight words apiece.
TEST(BuchiTranslation, AcceptsExactlyTheWordsOfTheFormula) {
  std::mt19937 random(2028);
  for (int round = 0; round < 400; ++round) {
    FormulaBuilder b;
    const uint32_t a0 = b.AtLeast(1, 1), a1 = b.AtLeast(2, 1);
    const uint32_t path = RandomLtl(b, random, 1 + round % 4, a0, a1);
    for (const bool negated : {false, true}) {
      const std::optional<LtlFormula> ltl = LtlFormula::Of(b.F, path, negated);
      ASSERT_TRUE(ltl);
      const std::optional<BuchiAutomaton> automaton = TranslateToBuchi(*ltl);
      ASSERT_TRUE(automaton);
      for (int w = 0; w < 8; ++w) {
        // One to five letters, each 0 to 3, with the loop starting at any position, so words that
        // are all cycle occur as well.
        std::vector<uint8_t> letters(1 + random() % 5);
        for (uint8_t& l : letters) l = uint8_t(random() % 4);
        const size_t loop = random() % letters.size();
        Word word(letters, loop, ltl->Atoms(), a0);
        const auto atom = [&](uint32_t n, size_t i) { return word.Letter(n, i); };
        // The plain semantics at position 0, flipped for the negated automaton: if the path holds
        // there, that automaton must find no lasso.
        const bool holds = OnLasso(b.F, path, letters.size(), loop, atom)[0] != negated;
        EXPECT_EQ(AcceptingLasso(word, *automaton).has_value(), holds) << "round " << round << " word " << w;
      }
    }
  }
}

}  // namespace
}  // namespace zandorim
