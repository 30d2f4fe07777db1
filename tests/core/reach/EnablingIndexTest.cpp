// The enabling index against a test of every transition.

#include <gtest/gtest.h>

#include <random>

#include "GeneratedNets.h"
#include "net/NetFile.h"
#include "reach/CompiledNet.h"
#include "reach/EnablingIndex.h"

namespace zandorim {

namespace {

std::vector<int> EnabledByTestingEvery(const CompiledNet& net, const int16_t* m) {
  std::vector<int> enabled;
  for (int t = 1; t <= net.TransitionCount(); ++t)
    if (net.IsEnabled(m, t)) enabled.push_back(t);
  return enabled;
}

std::vector<int> EnabledByIndex(const EnablingIndex& index, const int16_t* m) {
  std::vector<uint64_t> scratch = index.MakeScratch();
  std::vector<int32_t> marked;
  index.MarkedPlaces(m, marked);
  std::vector<int> enabled;
  index.ForEachEnabled(m, marked, scratch, [&](int t) { enabled.push_back(t); });
  return enabled;
}

// Random nets (weights, self-loops, arcs naming no place, transitions without inputs) under
// random markings with ω, empty places and counts near the cap; every other one with its
// transitions repeated, so that the index looks its candidates up instead of testing each.
TEST(EnablingIndex, FindsExactlyTheEnabledTransitionsOfRandomNets) {
  std::mt19937 random(5);
  const int16_t counts[] = {Omega, 0, 0, 0, 1, 2, 3, 32766, 32767};
  for (int round = 0; round < 3000; ++round) {
    const std::unique_ptr<NetStructure> net = RandomNet(random);
    if (round % 2 == 0) RepeatTransitions(*net, 100);
    const CompiledNet compiled(*net);
    const EnablingIndex index(compiled);
    for (int trial = 0; trial < 20; ++trial) {
      PlaceMarking m{};
      for (int k = 1; k <= net->PlaceCount; ++k) m[k] = counts[random() % std::size(counts)];
      ASSERT_EQ(EnabledByIndex(index, m.data()), EnabledByTestingEvery(compiled, m.data())) << FormatNetText(*net);
    }
  }
}

// A net of 800 transitions: the candidates span many words of the scratch, and the scratch is
// left clear for the next marking.
TEST(EnablingIndex, FindsExactlyTheEnabledTransitionsOfAWideNet) {
  const std::unique_ptr<NetStructure> net = ParseNetText(MutexStationsNetText(80, 10, 2)).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  const CompiledNet compiled(*net);
  const EnablingIndex index(compiled);
  std::vector<uint64_t> scratch = index.MakeScratch();
  std::vector<int32_t> marked;
  std::mt19937 random(7);
  for (int trial = 0; trial < 200; ++trial) {
    PlaceMarking m{};
    for (int k = 1; k <= net->PlaceCount; ++k) m[k] = random() % 8 == 0 ? int16_t(random() % 3) : 0;
    index.MarkedPlaces(m.data(), marked);
    std::vector<int> enabled;
    index.ForEachEnabled(m.data(), marked, scratch, [&](int t) { enabled.push_back(t); });
    ASSERT_EQ(enabled, EnabledByTestingEvery(compiled, m.data()));
  }
}

}  // namespace

}  // namespace zandorim
