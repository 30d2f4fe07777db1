#include "reach/MarkingIndex.h"

#include <algorithm>
#include <cstring>

#include "net/NetStructure.h"

namespace {

unsigned RowBlockShift(size_t stride) {
  unsigned shift = 4;
  while ((stride << (shift + 1)) * sizeof(int16_t) <= (size_t(1) << 22)) ++shift;
  return shift;
}

}  // namespace

MarkingIndex::MarkingIndex(int placeCount)
    : placeCount_(placeCount),
      stride_(size_t(placeCount) + 1),
      rowShift_(RowBlockShift(stride_)),
      rowMask_((uint32_t(1) << rowShift_) - 1),
      firstPosition_(16),
      table_(1024),
      mask_(1023) {}

uint64_t MarkingIndex::Hash(const int16_t* m) const {
  uint64_t h = 0;
  for (int k = 1; k <= placeCount_; ++k) h += Term(k, m[k]);
  return h;
}

uint32_t MarkingIndex::Find(const int16_t* m, uint64_t hash) const {
  const uint32_t tag = Fold(hash);
  const size_t bytes = size_t(placeCount_) * sizeof(int16_t);
  for (size_t i = tag & mask_;; i = (i + 1) & mask_) {
    const Slot& slot = table_[i];
    if (slot.Id == None) return None;
    if (slot.Tag == tag && std::memcmp(Row(slot.Id) + 1, m + 1, bytes) == 0) return slot.Id;
  }
}

uint32_t MarkingIndex::Insert(const int16_t* m, uint64_t hash, uint32_t position) {
  if ((Count() + 1) * 10 > table_.size() * 7) Grow();
  const auto id = static_cast<uint32_t>(Count());
  if ((id >> rowShift_) >= rowBlocks_.size())
    rowBlocks_.push_back(std::make_unique_for_overwrite<int16_t[]>(stride_ << rowShift_));
  int16_t* row = rowBlocks_[id >> rowShift_].get() + size_t(id & rowMask_) * stride_;
  bool omega = false;
  for (int k = 1; k <= placeCount_; ++k) {
    row[k] = m[k];
    omega |= m[k] == Omega;
  }
  row[0] = omega ? 1 : 0;
  firstPosition_.push_back(position);
  const uint32_t tag = Fold(hash);
  size_t i = tag & mask_;
  while (table_[i].Id != None) i = (i + 1) & mask_;
  table_[i] = {id, tag};
  return id;
}

void MarkingIndex::Grow() {
  std::vector<Slot> old;
  old.swap(table_);
  table_.assign(old.size() * 2, Slot{});
  mask_ = table_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.Id == None) continue;
    size_t i = slot.Tag & mask_;
    while (table_[i].Id != None) i = (i + 1) & mask_;
    table_[i] = slot;
  }
}

void MarkingIndex::AddPosition(uint32_t id, uint32_t position) {
  if (HasOmega(id)) laterPositions_[id].push_back(position);
}

uint32_t MarkingIndex::FirstPositionAfter(uint32_t id, uint32_t after) const {
  if (firstPosition_[id] > after) return firstPosition_[id];
  const auto found = laterPositions_.find(id);
  if (found == laterPositions_.end()) return None;
  const std::vector<uint32_t>& later = found->second;
  const auto next = std::upper_bound(later.begin(), later.end(), after);
  return next == later.end() ? None : *next;
}

size_t MarkingIndex::MemoryBytes() const {
  size_t bytes = rowBlocks_.size() * (stride_ << rowShift_) * sizeof(int16_t) + firstPosition_.MemoryBytes() + table_.capacity() * sizeof(Slot);
  for (const auto& [id, later] : laterPositions_) bytes += later.capacity() * sizeof(uint32_t) + 32;
  return bytes;
}
