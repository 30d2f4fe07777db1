// The dead markings as cases: one bound for a transition with one input place or with input
// places that never pass their weights, a choice of place for any other, none at all when
// some transition has no input place.

#include <gtest/gtest.h>

#include "MarkingCaseText.h"
#include "structure/NetMatrix.h"
#include "analysis/equation/DeadlockCases.h"
#include "net/NetFile.h"

namespace {

using namespace zandorim;
using zandorim::DeadlockCases;
using zandorim::MarkingCase;

std::string Described(const std::vector<MarkingCase>& cases) { return MarkingCaseText(cases); }

struct DeadCase {
  const char* name;
  const char* net;
  std::vector<int64_t> mostTokens;  // slot 0 unused; -1: unknown
  const char* cases;
};

const DeadCase kCases[] = {
    {"OneInputPlaceIsOneBound", "NET 2 2 1 0 p1 p1 | p2 | p2 | p1 |", {0, -1, -1}, "p1<=1 & p2<=0"},
    {"InputsWithinTheirWeightsAreOneBound", "NET 3 1 1 1 0 p1 p2 | p3 |", {0, 1, 1, -1}, "p1+p2<=1"},
    {"AnInputPastItsWeightIsAChoice", "NET 3 1 1 1 0 p1 p2 | p3 |", {0, 2, 1, -1}, "p1<=0 | p2<=0"},
    {"AnUnknownBoundIsAChoice", "NET 3 1 1 1 0 p1 p2 | p3 |", {0, 1, -1, -1}, "p1<=0 | p2<=0"},
    {"ATransitionWithoutInputsIsNeverDead", "NET 1 2 1 p1 | p1 | | p1 |", {0, -1}, "false"},
};

class DeadlockCasesOf : public testing::TestWithParam<DeadCase> {};

TEST_P(DeadlockCasesOf, TheNet) {
  const std::unique_ptr<NetStructure> net = std::move(ParseNetText(GetParam().net).Value());
  EXPECT_EQ(Described(DeadlockCases(NetMatrix(*net), GetParam().mostTokens, 32)), GetParam().cases);
}

INSTANTIATE_TEST_SUITE_P(SmallNets, DeadlockCasesOf, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeadlockCases, ChoicesPastTheLimitAreLeftOut) {
  // Three transitions of two unbounded input places each: eight cases, two kept of them.
  const std::unique_ptr<NetStructure> net =
      std::move(ParseNetText("NET 6 3 1 1 1 1 1 1 p1 p2 | p1 p2 | p3 p4 | p3 p4 | p5 p6 | p5 p6 |").Value());
  EXPECT_EQ(Described(DeadlockCases(NetMatrix(*net), std::vector<int64_t>(7, -1), 2)), "p1<=0 | p2<=0");
}

}  // namespace
