#pragma once
// TransitionRelations: how the transitions of a net can affect one another, worked out once
// from its arcs, for the stubborn sets.
//
// Per place p: the transitions that take tokens from it to fire (Consume > 0: they need p),
// those that lower its count (Delta < 0) and those that raise it (Delta > 0). From these:
//   - t and u conflict when t lowers a place u needs: firing t can disable u;
//   - u can disable t when u lowers a place t needs;
//   - u can enable a disabled t when u raises a place where t lacks tokens.
// A stubborn set is closed under these relations, so they are walked through the places
// rather than kept as transition pairs (a net with busy places has quadratically many).

#include <cstdint>
#include <span>
#include <vector>

#include "reach/CompiledNet.h"

namespace zandorim {

class TransitionRelations {
 public:
  explicit TransitionRelations(const CompiledNet& net);

  const CompiledNet& Net() const { return *net_; }
  std::span<const int32_t> Needing(int place) const { return Slice(needing_, place); }
  // Beside each transition of Needing(place): its arc weights at the place.
  std::span<const PlaceChange> NeedingArcs(int place) const {
    const uint32_t from = needing_.Start[size_t(place)], to = needing_.Start[size_t(place) + 1];
    return {needingArcs_.data() + from, to - from};
  }
  std::span<const int32_t> Lowering(int place) const { return Slice(lowering_, place); }
  std::span<const int32_t> Raising(int place) const { return Slice(raising_, place); }

 private:
  struct Lists {
    std::vector<uint32_t> Start;  // per place 0..P, and the end
    std::vector<int32_t> Transitions;
  };
  static std::span<const int32_t> Slice(const Lists& lists, int place) {
    const uint32_t from = lists.Start[size_t(place)], to = lists.Start[size_t(place) + 1];
    return {lists.Transitions.data() + from, to - from};
  }
  template <class Belongs>
  Lists Gather(Belongs&& belongs) const;

  const CompiledNet* net_;
  Lists needing_, lowering_, raising_;
  std::vector<PlaceChange> needingArcs_;
};

}  // namespace zandorim
