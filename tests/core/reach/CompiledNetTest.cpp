/*
 * Plays each transition of random nets on the same random marking twice, through CompiledNet and
 * through NetStructure::Fire, and expects the same verdict and the same marking afterwards, also
 * where the transition does not fire.
 */
#include <gtest/gtest.h>

#include <random>

#include "GeneratedNets.h"
#include "net/NetFile.h"
#include "reach/CompiledNet.h"

namespace zandorim {

namespace {

TEST(CompiledNet, FiresExactlyAsFireDoes) {
  std::mt19937 random(3);
  // Omega and the counts up to 32767, the largest int16_t, bring the edges of the type into play.
  const int16_t counts[] = {Omega, 0, 1, 2, 3, 32765, 32766, 32767};
  for (int round = 0; round < 3000; ++round) {
    const std::unique_ptr<NetStructure> net = RandomNet(random);
    const CompiledNet compiled(*net);
    for (int trial = 0; trial < 20; ++trial) {
      PlaceMarking m{};
      for (int k = 1; k <= net->PlaceCount; ++k) m[k] = counts[random() % std::size(counts)];
      for (int t = 1; t <= net->TransitionCount; ++t) {
        PlaceMarking byFire = m;
        PlaceMarking byRule = m;
        const bool fired = net->Fire(byFire, t) != 0;
        ASSERT_EQ(compiled.Fire(byRule.data(), t), fired) << FormatNetText(*net) << "t" << t;
        ASSERT_EQ(byRule, byFire) << FormatNetText(*net) << "t" << t;
      }
    }
  }
}

}  // namespace

}  // namespace zandorim
