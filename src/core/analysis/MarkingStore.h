#pragma once
// MarkingStore: every distinct marking of an exploration once, numbered 0, 1, 2, ... in the
// order met. The explorer asks for nothing else, so that the store can change (packed rows,
// several threads) without the explorer changing.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "reach/MarkingIndex.h"

class MarkingStore {
 public:
  static constexpr uint32_t None = UINT32_MAX;

  virtual ~MarkingStore() = default;

  // The number of the marking (m indexed by place, slots 1..P; hash as MarkingHash gives
  // it); a marking not yet held is added with the next number and inserted is set.
  virtual uint32_t FindOrInsert(const int16_t* m, uint64_t hash, bool& inserted) = 0;
  // Starts loading what FindOrInsert will look at for the hash, so that the lookups of a
  // marking's successors wait for memory together.
  virtual void Prefetch(uint64_t hash) const = 0;
  // The stored marking, indexed by place (slots 1..P); valid while the store lives.
  virtual const int16_t* Row(uint32_t id) const = 0;
  virtual size_t Count() const = 0;
  virtual size_t MemoryBytes() const = 0;
};

// The hash of a marking: a sum of one term per place, so that a firing updates it by the
// places it changes.
uint64_t MarkingHash(const int16_t* m, int placeCount);
inline uint64_t MarkingHashTerm(int place, int16_t tokens) { return MarkingIndex::Term(place, tokens); }

// The store of the reachability tree's marking index.
std::unique_ptr<MarkingStore> MakeIndexedMarkingStore(int placeCount);
