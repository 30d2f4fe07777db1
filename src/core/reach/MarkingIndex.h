#pragma once
// MarkingIndex: every distinct marking once (a MarkingTable), with the position in a walk of
// the first node that carries it, and for markings with ω all later positions too.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "reach/ChunkedArray.h"
#include "reach/MarkingTable.h"

namespace zandorim {

class MarkingIndex {
 public:
  static constexpr uint32_t None = UINT32_MAX;

  explicit MarkingIndex(int placeCount) : table_(placeCount), firstPosition_(16) {}

  int PlaceCount() const { return table_.PlaceCount(); }
  size_t Count() const { return table_.Count(); }

  static uint64_t Term(int place, int16_t tokens) { return MarkingTable::Term(place, tokens); }
  uint64_t Hash(const int16_t* m) const { return table_.Hash(m); }

  // The id of the marking, or None.
  uint32_t Find(const int16_t* m, uint64_t hash) const { return table_.Find(m, hash); }
  void Prefetch(uint64_t hash) const { table_.Prefetch(hash); }
  // Adds a marking that is not yet held, first met at the position; returns its id.
  uint32_t Insert(const int16_t* m, uint64_t hash, uint32_t position) {
    firstPosition_.push_back(position);
    return table_.Insert(m, hash);
  }
  // A later node at the position carries the marking id (kept for markings with ω only).
  void AddPosition(uint32_t id, uint32_t position) {
    if (HasOmega(id)) laterPositions_[id].push_back(position);
  }

  // The stored marking, indexed by place (slots 1..P).
  const int16_t* Row(uint32_t id) const { return table_.Row(id); }
  bool HasOmega(uint32_t id) const { return table_.HasOmega(id); }
  uint32_t FirstPosition(uint32_t id) const { return firstPosition_[id]; }
  // The first position after the given one at which the marking occurs, or None.
  uint32_t FirstPositionAfter(uint32_t id, uint32_t after) const;

  size_t MemoryBytes() const;

 private:
  MarkingTable table_;
  ChunkedArray<uint32_t> firstPosition_;
  std::unordered_map<uint32_t, std::vector<uint32_t>> laterPositions_;  // markings with ω
};

}  // namespace zandorim
