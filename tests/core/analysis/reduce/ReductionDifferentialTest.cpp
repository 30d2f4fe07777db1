// The reductions without linear programs against the plain explorer (ReductionOracle).

#include <gtest/gtest.h>

#include "ReductionOracle.h"

namespace {

using namespace zandorim;

TEST(ReductionDifferential, TheReducedNetShowsWhatTheNetReadShows) {
  ReductionComparison figures = CompareReductions(1000, 29, {});
  // The generators must keep the rules busy for the comparison to mean anything.
  EXPECT_GT(figures.Compared, 200);
  EXPECT_GT(figures.Reduced, figures.Compared / 2);
  ASSERT_EQ(figures.RuleUses.size(), 7u);
  figures.RuleUses.erase(figures.RuleUses.begin() + 5);  // the state equation's: no solver here
  for (size_t r = 0; r < figures.RuleUses.size(); ++r) EXPECT_GT(figures.RuleUses[r], 20) << "rule " << r << " is hardly used";
}

}  // namespace
