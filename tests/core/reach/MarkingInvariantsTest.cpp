// MarkingInvariants::Keeps: a marking keeps the invariants when every weighted sum has its value;
// ω in a weighed place, or a sum past 64 bits, keeps none.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "net/NetStructure.h"
#include "reach/MarkingInvariants.h"

namespace zandorim {

namespace {

struct KeepsCase {
  const char* name;
  std::vector<int16_t> marking;  // slots 0..3
  bool keeps;
};

// p1 + p2 = 2 and 2^62 p3 = 0: the second passes 64 bits as soon as p3 holds 2 tokens.
MarkingInvariants Invariants() {
  MarkingInvariants invariants;
  invariants.Sums.push_back({{{1, 1}, {2, 1}}, 2});
  invariants.Sums.push_back({{{3, int64_t(1) << 62}}, 0});
  return invariants;
}

const KeepsCase kKeepsCases[] = {
    {"EverySum", {0, 2, 0, 0}, true},
    {"TokensMoved", {0, 1, 1, 0}, true},
    {"OneTokenMore", {0, 2, 1, 0}, false},
    {"OneTokenLess", {0, 1, 0, 0}, false},
    {"OmegaInAWeighedPlace", {0, Omega, 0, 0}, false},
    {"SumPast64Bits", {0, 2, 0, 2}, false},
};

class KeepsTest : public testing::TestWithParam<KeepsCase> {};

TEST_P(KeepsTest, HoldsExactlyWhenEverySumHasItsValue) {
  EXPECT_EQ(Invariants().Keeps(GetParam().marking.data()), GetParam().keeps);
}

INSTANTIATE_TEST_SUITE_P(Markings, KeepsTest, testing::ValuesIn(kKeepsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MarkingInvariants, WithoutSumsEveryMarkingKeepsThem) {
  const std::vector<int16_t> m{0, Omega, 7};
  EXPECT_TRUE(MarkingInvariants{}.Keeps(m.data()));
}

}  // namespace

}  // namespace zandorim
