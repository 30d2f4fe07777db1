#pragma once
// MarkingStore: every distinct marking of an exploration once, packed in few bits a place
// (PackedMarkings), numbered 0, 1, 2, ... in the order met, with the transition that first
// led to each. A marking's first parent is the marking that transition leads from, found
// again in the store, so that no parent is kept.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "reach/ChunkedArray.h"
#include "reach/CompiledNet.h"
#include "reach/MarkingIndex.h"
#include "reach/PackedMarkings.h"

namespace zandorim {

class MarkingStore {
 public:
  static constexpr uint32_t None = UINT32_MAX;

  // The net must outlive the store; groups of places hold one token at most between them;
  // needs size the packed fields from the start (PackedMarkings).
  MarkingStore(const CompiledNet& net, std::vector<PackedLayout::Group> groups,
               std::vector<PackedLayout::Need> needs = {});

  PackedMarkings& Packed() { return markings_; }
  const PackedMarkings& Packed() const { return markings_; }

  // The markings taken in so far (the packed store may hold a few more that a stopped
  // exploration met but did not take in).
  uint64_t Count() const { return low_.size(); }
  // Takes in the next marking, first reached by the transition (0 for the initial marking).
  void Record(int transition);
  int TransitionOf(uint32_t id) const { return low_[id] | (wideTransitions_ ? high_[id] << 8 : 0); }
  // The marking that first led to this one; None for the initial marking.
  uint32_t ParentOf(uint32_t id) const;
  // The transitions of the first path from the initial marking.
  std::vector<int> PathTo(uint32_t id) const;

  // m indexed by place, slots 1..P.
  void Decode(uint32_t id, int16_t* m) const { markings_.Decode(id, m); }

  size_t MemoryBytes() const;

 private:
  const CompiledNet& net_;
  PackedMarkings markings_;
  bool wideTransitions_;
  ChunkedArray<uint8_t> low_, high_;  // transition numbers; the high bytes for more than 255 only
};

// The hash of a marking: a sum of one term per place, so that a firing updates it by the
// places it changes.
uint64_t MarkingHash(const int16_t* m, int placeCount);
inline uint64_t MarkingHashTerm(int place, int16_t tokens) { return MarkingIndex::Term(place, tokens); }

}  // namespace zandorim
