/*
 * Keeps for a marking the transition that led to it, not its parent, and finds the way back by
 * undoing that firing and looking the result up among the stored markings.
 */
#include "analysis/MarkingStore.h"

#include <algorithm>

namespace zandorim {

MarkingStore::MarkingStore(const CompiledNet& net, std::vector<PackedLayout::Group> groups,
                           std::vector<PackedLayout::Need> needs)
    : net_(net), markings_(net.PlaceCount(), std::move(groups), std::move(needs)), wideTransitions_(net.TransitionCount() > 255) {}

void MarkingStore::Record(int transition) {
  low_.push_back(uint8_t(transition));
  // Transition 300 is kept as 44 in low_ and 1 in high_; up to 255, the low byte is enough.
  if (wideTransitions_) high_.push_back(uint8_t(transition >> 8));
}

uint32_t MarkingStore::ParentOf(uint32_t id) const {
  if (id == 0) return None;
  std::vector<int16_t> m(size_t(net_.PlaceCount()) + 1, 0);
  markings_.Decode(id, m.data());
  for (const PlaceChange& c : net_.Changes(TransitionOf(id))) m[size_t(c.Place)] = int16_t(m[size_t(c.Place)] - c.Delta());
  return markings_.Find(m.data(), MarkingHash(m.data(), net_.PlaceCount()));
}

std::vector<int> MarkingStore::PathTo(uint32_t id) const {
  std::vector<int> path;
  // Walks backwards, so the transitions come last first and are reversed below; marking 0 gives an
  // empty path.
  for (uint32_t v = id; v != None && v != 0 && v < Count(); v = ParentOf(v)) path.push_back(TransitionOf(v));
  std::reverse(path.begin(), path.end());
  return path;
}

size_t MarkingStore::MemoryBytes() const { return markings_.MemoryBytes() + low_.MemoryBytes() + high_.MemoryBytes(); }

uint64_t MarkingHash(const int16_t* m, int placeCount) {
  uint64_t h = 0;
  // One term a place, summed: a change at one place alters only its own term.
  for (int k = 1; k <= placeCount; ++k) h += MarkingHashTerm(k, m[k]);
  return h;
}

}  // namespace zandorim
