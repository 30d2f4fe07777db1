// The bounds the P-semiflows prove, which size the explorer's packed fields from the start.

#include <gtest/gtest.h>

#include "net/NetFile.h"
#include "reach/SemiflowBounds.h"
#include "structure/NetMatrix.h"

namespace zandorim {

namespace {

std::vector<int16_t> InitialOf(const NetStructure& net) {
  std::vector<int16_t> m(size_t(net.PlaceCount) + 1, 0);
  for (int k = 1; k <= net.PlaceCount; ++k) m[size_t(k)] = net.Marking[k];
  return m;
}

struct BoundsCase {
  const char* Name;
  const char* Net;
  std::vector<int> Largest;  // per place 1..P
};

const BoundsCase kBoundsCases[] = {
    // p1 + p2 = 3.
    {"OneSemiflow", "NET\n2 2\n3 0\np1 | p2 |\np2 | p1 |\n", {3, 3}},
    // 2 p1 + p2 = 5: p1 holds 2 at most.
    {"Weights", "NET\n2 2\n1 3\np1 | p2 p2 |\np2 p2 | p1 |\n", {2, 5}},
    // p3 is weighed by no semiflow (t3 fills it without end): its initial count.
    {"Uncovered", "NET\n3 3\n1 0 4\np1 | p2 |\np2 | p1 |\np1 | p1 p3 |\n", {1, 1, 4}},
    // p1 + p2 = 2 and p2 + p3 = 1 both weigh p2: the tighter one holds.
    {"Tightest", "NET\n3 2\n2 0 1\np1 p3 | p2 |\np2 | p1 p3 |\n", {2, 1, 1}},
};

class SemiflowBoundsTest : public testing::TestWithParam<BoundsCase> {};

TEST_P(SemiflowBoundsTest, AreTheLeastEachSemiflowProves) {
  const std::unique_ptr<NetStructure> net = ParseNetText(GetParam().Net).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  const std::vector<PackedLayout::Need> needs = SemiflowBounds(PlaceSemiflows(NetMatrix(*net)), InitialOf(*net));
  ASSERT_EQ(needs.size(), GetParam().Largest.size() + 1);
  for (size_t k = 1; k < needs.size(); ++k) EXPECT_EQ(needs[k].Largest, GetParam().Largest[k - 1]) << "p" << k;
}

INSTANTIATE_TEST_SUITE_P(Nets, SemiflowBoundsTest, testing::ValuesIn(kBoundsCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A semiflow that does not hold (p1 + p2 claimed constant where t2 adds to p2) proves a bound
// that the net passes: the need stays what the claim says, and the store widens past it.
TEST(SemiflowBounds, OfAWrongSemiflowAreWhatItClaims) {
  SemiflowSet wrong;
  wrong.Flows = {{{1, 1}, {2, 1}}};
  const std::vector<PackedLayout::Need> needs = SemiflowBounds(wrong, {0, 1, 0});
  EXPECT_EQ(needs[1].Largest, 1);
  EXPECT_EQ(needs[2].Largest, 1);
}

}  // namespace

}  // namespace zandorim
