#include "analysis/walks/WitnessReplay.h"

namespace zandorim {

std::optional<std::vector<int16_t>> ReplayWitness(const NetStructure& net, const CompiledNet& compiled,
                                                  const std::vector<int>& path, const WalkGoal& goal) {
  PlaceMarking m{};
  for (int k = 1; k <= net.PlaceCount; ++k) m[size_t(k)] = net.Places[size_t(k - 1)].Value;
  for (const int t : path)
    if (net.Fire(m, t) == 0) return std::nullopt;
  if (!goal.Met(m.data(), compiled) || !CapHoldsNothingBack(m.data(), compiled)) return std::nullopt;
  return std::vector<int16_t>(m.begin(), m.begin() + net.PlaceCount + 1);
}

}  // namespace zandorim
