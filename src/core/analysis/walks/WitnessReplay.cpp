/*
 * Fires a given path from the initial marking and gives back the marking reached only if each step
 * fires, the goal is met there and the cap holds no transition back.
 */
#include "analysis/walks/WitnessReplay.h"

namespace zandorim {

std::optional<std::vector<int16_t>> ReplayWitness(const NetStructure& net, const CompiledNet& compiled,
                                                  const std::vector<int>& path, const WalkGoal& goal) {
  if (net.PlaceCount > MaxNetNodes) {
    // A net built for analysis alone is wider than the net's own marking: its compiled firing.
    std::vector<int16_t> wide(size_t(net.PlaceCount) + 1, 0);
    for (int k = 1; k <= net.PlaceCount; ++k) wide[size_t(k)] = net.Places[size_t(k - 1)].Value;
    for (const int t : path)
      if (!compiled.Fire(wide.data(), t)) return std::nullopt;
    if (!goal.Met(wide.data(), compiled) || !CapHoldsNothingBack(wide.data(), compiled)) return std::nullopt;
    return wide;
  }
  PlaceMarking m{};
  for (int k = 1; k <= net.PlaceCount; ++k) m[size_t(k)] = net.Places[size_t(k - 1)].Value;
  for (const int t : path)
    if (net.Fire(m, t) == 0) return std::nullopt;
  if (!goal.Met(m.data(), compiled) || !CapHoldsNothingBack(m.data(), compiled)) return std::nullopt;
  // The fixed-size marking is cut to the net's own places: with 3 places, slots 0 to 3 are
  // returned, the same shape as the wide branch gives.
  return std::vector<int16_t>(m.begin(), m.begin() + net.PlaceCount + 1);
}

}  // namespace zandorim
