/*
 * Finds where a marking next occurs after a given position, from its first position and the list
 * of later ones, and estimates the memory held.
 */
#include "reach/MarkingIndex.h"

#include <algorithm>

namespace zandorim {

uint32_t MarkingIndex::FirstPositionAfter(uint32_t id, uint32_t after) const {
  if (firstPosition_[id] > after) return firstPosition_[id];
  const auto found = laterPositions_.find(id);
  if (found == laterPositions_.end()) return None;
  const std::vector<uint32_t>& later = found->second;
  // The binary search needs an ascending list, so AddPosition must be called with rising positions
  // for an id.
  const auto next = std::upper_bound(later.begin(), later.end(), after);
  return next == later.end() ? None : *next;
}

size_t MarkingIndex::MemoryBytes() const {
  size_t bytes = table_.MemoryBytes() + firstPosition_.MemoryBytes();
  for (const auto& [id, later] : laterPositions_) bytes += later.capacity() * sizeof(uint32_t) + 32;
  return bytes;
}

}  // namespace zandorim
