// The terms of coloured nets evaluated: multisets of colours and guards, under bindings.

#include <gtest/gtest.h>

#include "colored/ColourTerm.h"

namespace zandorim {
namespace {

// Sorts: 0 an enumeration of three (cyclic), 1 the range 1..4, 2 their product.
ColourSorts Sorts() {
  // Add returns the index of the new sort, and the terms below use 0, 1 and 2 directly, so the
  // order of these calls matters. Colours are numbered from 0 within their sort: in the range
  // 1..4, the value 3 is colour 2.
  ColourSorts sorts;
  EXPECT_EQ(sorts.Add({"C", SortKind::Enumeration, true, {"a", "b", "c"}, 0, 0, {}, 1}).Value(), 0);
  EXPECT_EQ(sorts.Add({"R", SortKind::IntRange, false, {}, 1, 4, {}, 1}).Value(), 1);
  EXPECT_EQ(sorts.Add({"CxR", SortKind::Product, false, {}, 0, 0, {0, 1}, 1}).Value(), 2);
  return sorts;
}

// The third field is the colour's number in its sort, not its name or its value in a range.
Term Colour(int sort, int64_t colour) { return {TermKind::Constant, sort, colour, {}, {}}; }
// Here the same field is the variable's index into the binding.
Term Variable(int sort, int64_t number) { return {TermKind::Variable, sort, number, {}, {}}; }
// The value depends on the kind: for NumberOf it is the count, for Successor the step, where -1
// means the predecessor.
Term Of(TermKind kind, int sort, std::vector<Term> operands, int64_t value = 0) {
  return {kind, sort, value, {}, std::move(operands)};
}
Term All(int sort) { return {TermKind::All, sort, 0, {}, {}}; }

struct MultisetCase {
  const char* name;
  Term term;
  // Pairs of colour number and count. A colour that occurs no times is absent rather than listed
  // with 0.
  Multiset expected;
};

class MultisetTest : public testing::TestWithParam<MultisetCase> {};

TEST_P(MultisetTest, EvaluatesToItsColoursAndCounts) {
  const ColourSorts sorts = Sorts();
  const Binding binding{2, 3};  // variable 0 is c, variable 1 is the fourth of the range
  EXPECT_EQ(EvaluateMultiset(GetParam().term, sorts, binding), GetParam().expected);
}

// A pair in a product is numbered first * 4 + second, as the range has four colours. The tuple of
// 2 times c with the sum of range colours 0 and 1 therefore gives 2 * 4 + 0 = 8 and 2 * 4 + 1 = 9,
// each with count 2 * 1 = 2. Taking two b from a set that holds one drops b instead of leaving -1.
// The successor of c, colour 2, goes round to 0 because the enumeration is cyclic.
const MultisetCase kMultisetCases[] = {
    {"Constant", Colour(0, 1), {{1, 1}}},
    {"NumberOf", Of(TermKind::NumberOf, 0, {Variable(0, 0)}, 3), {{2, 3}}},
    {"AllOfARange", All(1), {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
    {"AddMergesCounts", Of(TermKind::Add, 0, {All(0), Colour(0, 2), Colour(0, 0)}), {{0, 2}, {1, 1}, {2, 2}}},
    {"SubtractStopsAtNone", Of(TermKind::Subtract, 0, {All(0), Of(TermKind::NumberOf, 0, {Colour(0, 1)}, 2)}),
     {{0, 1}, {2, 1}}},
    {"SuccessorGoesRound", Of(TermKind::Successor, 0, {Variable(0, 0)}, 1), {{0, 1}}},
    {"PredecessorGoesRound", Of(TermKind::Successor, 0, {Colour(0, 0)}, -1), {{2, 1}}},
    {"TupleOfColours", Of(TermKind::Tuple, 2, {Colour(0, 1), Variable(1, 1)}), {{1 * 4 + 3, 1}}},
    {"TupleOfMultisetsIsTheirProduct",
     Of(TermKind::Tuple, 2, {Of(TermKind::NumberOf, 0, {Colour(0, 2)}, 2), Of(TermKind::Add, 1, {Colour(1, 0), Colour(1, 1)})}),
     {{8, 2}, {9, 2}}},
    {"PartitionElement", Term{TermKind::ColourSet, 1, 0, {1, 3}, {}}, {{1, 1}, {3, 1}}},
};

INSTANTIATE_TEST_SUITE_P(Terms, MultisetTest, testing::ValuesIn(kMultisetCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct GuardCase {
  const char* name;
  Term guard;
  bool holds;
};

class GuardTest : public testing::TestWithParam<GuardCase> {};

TEST_P(GuardTest, HoldsExactlyWhenItShould) {
  EXPECT_EQ(EvaluateGuard(GetParam().guard, Sorts(), Binding{2, 3}), GetParam().holds);
}

// A default Term is a guard that holds, which is why Not of it is false and why it serves as the
// true operand of And, Or and Imply. The sort is -1 because a comparison or connective yields no
// colour. With variable 0 bound to c, EqualSuccessor compares a, reached by going round, with a.
// EqualMultisets adds the colours in reverse, so the order of the operands must not matter.
const GuardCase kGuardCases[] = {
    {"Equal", Of(TermKind::Equal, -1, {Variable(0, 0), Colour(0, 2)}), true},
    {"NotEqual", Of(TermKind::NotEqual, -1, {Variable(0, 0), Colour(0, 2)}), false},
    {"LessByDeclarationOrder", Of(TermKind::Less, -1, {Colour(0, 0), Variable(0, 0)}), true},
    {"LessOrEqualOfTheSame", Of(TermKind::LessEqual, -1, {Variable(1, 1), Colour(1, 3)}), true},
    {"Greater", Of(TermKind::Greater, -1, {Variable(1, 1), Colour(1, 3)}), false},
    {"GreaterOrEqual", Of(TermKind::GreaterEqual, -1, {Variable(1, 1), Colour(1, 0)}), true},
    {"EqualSuccessor", Of(TermKind::Equal, -1, {Of(TermKind::Successor, 0, {Variable(0, 0)}, 1), Colour(0, 0)}), true},
    {"AndNeedsAll", Of(TermKind::And, -1, {Term{}, Of(TermKind::Equal, -1, {Variable(0, 0), Colour(0, 1)})}), false},
    {"OrNeedsOne", Of(TermKind::Or, -1, {Of(TermKind::Equal, -1, {Variable(0, 0), Colour(0, 1)}), Term{}}), true},
    {"Not", Of(TermKind::Not, -1, {Term{}}), false},
    {"ImplyFromFalse", Of(TermKind::Imply, -1, {Of(TermKind::Not, -1, {Term{}}), Of(TermKind::Not, -1, {Term{}})}), true},
    {"ImplyFromTrue", Of(TermKind::Imply, -1, {Term{}, Of(TermKind::Not, -1, {Term{}})}), false},
    {"EqualMultisets", Of(TermKind::Equal, -1, {All(0), Of(TermKind::Add, 0, {Colour(0, 2), Colour(0, 1), Colour(0, 0)})}),
     true},
};

INSTANTIATE_TEST_SUITE_P(Guards, GuardTest, testing::ValuesIn(kGuardCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColourSorts, NameProductColoursByTheirComponents) {
  const ColourSorts sorts = Sorts();
  EXPECT_EQ(sorts[2].Size, 12u);
  // Colour 6 splits into 1 and 2: b, and the third value of the range, which is named by its value
  // 3 and not by its number 2.
  EXPECT_EQ(sorts.ColourName(2, 1 * 4 + 2), "b_3");
  // Split and Join undo each other: 11 = 2 * 4 + 3.
  EXPECT_EQ(sorts.Split(2, 11), (std::vector<uint64_t>{2, 3}));
  EXPECT_EQ(sorts.Join(2, {2, 3}), 11u);
}

TEST(ColourSorts, RefuseASortOfTooManyColours) {
  ColourSorts sorts;
  // The range alone is accepted; its square has 10,000,000,000 colours, above the limit of
  // 4,294,967,296. The refusal comes from Add itself, before any term uses the sort.
  const int range = sorts.Add({"R", SortKind::IntRange, false, {}, 1, 100'000, {}, 1}).Value();
  const Result<int> huge = sorts.Add({"RxR", SortKind::Product, false, {}, 0, 0, {range, range}, 1});
  ASSERT_FALSE(huge);
  EXPECT_EQ(huge.Code(), ResultCode::Limit);
  EXPECT_NE(huge.Error().Message.find("more than 4294967296 colours"), std::string::npos);
}

}  // namespace
}  // namespace zandorim
