#pragma once
// MarkingIndex: every distinct marking of a build once, found by a hash, with the position in
// the walk (the order of levels, then of Numbers) of the first node that carries it.
//
// The classification asks two questions: the first node with a marking, and, after a node
// was made UNBOUND against an ancestor, the first node after that ancestor with the new
// marking. A new marking with ω is only ever asked the second question, so a marking
// without ω needs only its first position, and a marking with ω keeps all of them.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "reach/ChunkedArray.h"

class MarkingIndex {
 public:
  static constexpr uint32_t None = UINT32_MAX;

  explicit MarkingIndex(int placeCount);

  int PlaceCount() const { return placeCount_; }
  size_t Count() const { return firstPosition_.size(); }

  // The hash is a sum of one term per place, so a firing updates it by its changed places.
  static uint64_t Term(int place, int16_t tokens) {
    uint64_t x = (uint64_t(uint32_t(place)) << 16 | uint16_t(tokens)) * 0x9E3779B97F4A7C15ull;
    x ^= x >> 29;
    x *= 0xBF58476D1CE4E5B9ull;
    return x ^ (x >> 32);
  }
  uint64_t Hash(const int16_t* m) const;  // m indexed by place, slots 1..P

  // The id of the marking, or None.
  uint32_t Find(const int16_t* m, uint64_t hash) const;
  // Starts loading the table entry that Find will look at.
  void Prefetch(uint64_t hash) const { __builtin_prefetch(&table_[Fold(hash) & mask_]); }
  // Adds a marking that is not yet held, first met at the position; returns its id.
  uint32_t Insert(const int16_t* m, uint64_t hash, uint32_t position);
  // A later node at the position carries the marking id (kept for markings with ω only).
  void AddPosition(uint32_t id, uint32_t position);

  // The stored marking, indexed by place (slots 1..P).
  const int16_t* Row(uint32_t id) const {
    return rowBlocks_[id >> rowShift_].get() + size_t(id & rowMask_) * stride_;
  }
  bool HasOmega(uint32_t id) const { return Row(id)[0] != 0; }
  uint32_t FirstPosition(uint32_t id) const { return firstPosition_[id]; }
  // The first position after the given one at which the marking occurs, or None.
  uint32_t FirstPositionAfter(uint32_t id, uint32_t after) const;

  size_t MemoryBytes() const;

 private:
  // A slot keeps 32 bits of its marking's hash, which also place it, so that growing the
  // table never reads a marking again.
  struct Slot {
    uint32_t Id = None;
    uint32_t Tag = 0;
  };
  static uint32_t Fold(uint64_t hash) { return static_cast<uint32_t>(hash ^ (hash >> 32)); }
  void Grow();

  int placeCount_;
  size_t stride_;  // P + 1 slots a row; slot 0 records whether the marking holds ω
  unsigned rowShift_;  // a block holds 2^rowShift_ whole rows
  uint32_t rowMask_;
  std::vector<std::unique_ptr<int16_t[]>> rowBlocks_;
  ChunkedArray<uint32_t> firstPosition_;
  std::vector<Slot> table_;
  size_t mask_ = 0;
  std::unordered_map<uint32_t, std::vector<uint32_t>> laterPositions_;  // markings with ω
};
