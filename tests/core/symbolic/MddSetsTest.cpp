// The diagram package against a plain set of tuples: union, intersection, difference and
// counts on random sets, and collections in between that keep what is protected.

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "symbolic/LocalStates.h"
#include "symbolic/Mdd.h"
#include "symbolic/MddCounting.h"
#include "symbolic/MddSets.h"
#include "symbolic/OperationCache.h"

namespace {

using namespace zandorim;
using Tuples = std::set<std::vector<uint32_t>>;

// Draws count tuples with values from 0 to domain - 1. The set merges repeated draws, so the
// result can be smaller than count: with domain 1 it holds at most the all-zero tuple. A domain
// below 1 would give the distribution an invalid range.
Tuples RandomTuples(std::mt19937& random, int levels, int domain, int count) {
  Tuples tuples;
  std::uniform_int_distribution<int> value(0, domain - 1);
  for (int i = 0; i < count; ++i) {
    std::vector<uint32_t> tuple(size_t(levels), 0);
    for (uint32_t& v : tuple) v = uint32_t(value(random));
    tuples.insert(tuple);
  }
  return tuples;
}

Tuples Elements(const MddSets& sets, MddId set) {
  Tuples tuples;
  sets.ForEachTuple(set, [&](const std::vector<uint32_t>& t) { tuples.insert(t); });
  return tuples;
}

// The tuples arrive sorted and without duplicates, as std::set iterates them.
MddId Build(MddSets& sets, const Tuples& tuples) { return sets.FromTuples({tuples.begin(), tuples.end()}); }

class MddSetsTest : public testing::Test {
 protected:
  static constexpr int kLevels = 4;
  // The declaration order matters: cache is constructed from mdd, and sets from both.
  Mdd mdd{kLevels, 0};
  OperationCache cache{mdd, 1 << 16};
  MddSets sets{mdd, cache};
};

TEST_F(MddSetsTest, OperationsAgreeWithAPlainSet) {
  std::mt19937 random(3);
  for (int round = 0; round < 200; ++round) {
    // The domains and sizes cycle separately. Round 0 draws nothing for either set, so the empty
    // set is covered; round 7 draws 7 tuples each, over 3 values for a and 4 for b. Small domains
    // make the two sets overlap often.
    const Tuples a = RandomTuples(random, kLevels, 1 + round % 5, round % 40);
    const Tuples b = RandomTuples(random, kLevels, 1 + round % 4, round % 30);
    const MddId x = Build(sets, a), y = Build(sets, b);
    Tuples both, either = a, only;
    // One pass over a splits it: tuples also in b go to both, the rest to only.
    for (const auto& t : a) (b.count(t) ? both : only).insert(t);
    either.insert(b.begin(), b.end());
    ASSERT_EQ(Elements(sets, x), a);
    EXPECT_EQ(Elements(sets, sets.Union(x, y)), either);
    EXPECT_EQ(Elements(sets, sets.Intersection(x, y)), both);
    EXPECT_EQ(Elements(sets, sets.Difference(x, y)), only);
    // Equal sets are one node.
    EXPECT_EQ(sets.Union(x, y), Build(sets, either));
  }
}

TEST_F(MddSetsTest, ACollectionFreesOnlyWhatNoOneHolds) {
  std::mt19937 random(8);
  const Tuples kept = RandomTuples(random, kLevels, 6, 300);
  const MddId x = Build(sets, kept);
  // Without this, the collection below would be free to take the nodes of x, as it does those of
  // the sets built next, whose ids are dropped.
  mdd.Protect(x);
  for (int i = 0; i < 20; ++i) Build(sets, RandomTuples(random, kLevels, 6, 50));
  const size_t before = mdd.LiveNodes();
  mdd.Collect();
  EXPECT_LT(mdd.LiveNodes(), before);
  EXPECT_EQ(Elements(sets, x), kept);
  // New nodes reuse the freed ids without disturbing the kept set.
  for (int i = 0; i < 20; ++i) Build(sets, RandomTuples(random, kLevels, 6, 50));
  EXPECT_EQ(Elements(sets, x), kept);
  // Building the same tuples again must give the old id, so the protected nodes are still found
  // after the collection.
  EXPECT_EQ(x, Build(sets, kept));
  mdd.Unprotect(x);
  mdd.Collect();
  EXPECT_EQ(mdd.LiveNodes(), 0u);
}

TEST_F(MddSetsTest, CountsAreTheNumberOfElements) {
  std::mt19937 random(4);
  SymbolicNet net{kLevels, std::vector<int32_t>(kLevels, 0), {}, {}};
  VariableOrder order;
  // One place a level, so level p of the order holds just place p.
  for (int p = 0; p < kLevels; ++p) order.Levels.push_back({p});
  LocalStates states(net, order);
  MddCounting counting(mdd, states);
  for (int round = 0; round < 50; ++round) {
    const Tuples a = RandomTuples(random, kLevels, 3, round * 3);
    // The expected count is a.size(), not the number of draws: four levels of 3 values allow 81
    // tuples, while the last round draws 147.
    EXPECT_EQ(counting.Count(Build(sets, a)), BigCount(a.size()));
  }
}

}  // namespace
