/*
 * Stores distinct markings as whole rows in fixed-size blocks and finds them through an
 * open-addressing table of ids and hash tags. Find walks from the slot the tag picks to the first
 * empty one. Insert appends a row and takes such an empty slot without looking for an equal
 * marking, so callers look first, as FindOrInsertBatch does.
 */
#include "reach/MarkingTable.h"

#include <cstring>

#include "net/NetStructure.h"

namespace zandorim {

namespace {

unsigned RowBlockShift(size_t stride) {
  // Picks the largest shift whose block stays within 4 MiB, but at least 16 rows: a stride of 101
  // slots is 202 bytes, which gives shift 14.
  unsigned shift = 4;
  while ((stride << (shift + 1)) * sizeof(int16_t) <= (size_t(1) << 22)) ++shift;
  return shift;
}

}  // namespace

MarkingTable::MarkingTable(int placeCount)
    : placeCount_(placeCount),
      stride_(size_t(placeCount) + 1),
      rowShift_(RowBlockShift(stride_)),
      rowMask_((uint32_t(1) << rowShift_) - 1),
      table_(1024),
      mask_(1023) {}

uint64_t MarkingTable::Hash(const int16_t* m) const {
  uint64_t h = 0;
  for (int k = 1; k <= placeCount_; ++k) h += Term(k, m[k]);
  return h;
}

uint32_t MarkingTable::Find(const int16_t* m, uint64_t hash) const {
  const uint32_t tag = Fold(hash);
  const size_t bytes = size_t(placeCount_) * sizeof(int16_t);
  for (size_t i = tag & mask_;; i = (i + 1) & mask_) {
    const Slot& slot = table_[i];
    if (slot.Id == None) return None;
    // The tag spares most row comparisons, but equal tags prove nothing. Bytes are compared from
    // slot 1, as slot 0 of a stored row is the ω flag.
    if (slot.Tag == tag && std::memcmp(Row(slot.Id) + 1, m + 1, bytes) == 0) return slot.Id;
  }
}

uint32_t MarkingTable::Insert(const int16_t* m, uint64_t hash) {
  // Growing above 70 percent load keeps empty slots, which end the probing loops: with 1024 slots,
  // the 717th insert doubles the table.
  if ((count_ + 1) * 10 > table_.size() * 7) Grow();
  const auto id = static_cast<uint32_t>(count_);
  if ((id >> rowShift_) >= rowBlocks_.size())
    rowBlocks_.push_back(std::make_unique_for_overwrite<int16_t[]>(stride_ << rowShift_));
  int16_t* row = rowBlocks_[id >> rowShift_].get() + size_t(id & rowMask_) * stride_;
  bool omega = false;
  for (int k = 1; k <= placeCount_; ++k) {
    row[k] = m[k];
    omega |= m[k] == Omega;
  }
  row[0] = omega ? 1 : 0;
  ++count_;
  const uint32_t tag = Fold(hash);
  size_t i = tag & mask_;
  while (table_[i].Id != None) i = (i + 1) & mask_;
  table_[i] = {id, tag};
  return id;
}

void MarkingTable::FindOrInsertBatch(const int16_t* rows, size_t stride, const uint64_t* hashes,
                                     const uint8_t* mayInsert, size_t count, uint32_t* ids, WorkerPool&) {
  constexpr size_t Ahead = 16;  // lookups whose table entries load meanwhile
  for (size_t i = 0; i < count && i < Ahead; ++i) Prefetch(hashes[i]);
  for (size_t i = 0; i < count; ++i) {
    if (i + Ahead < count) Prefetch(hashes[i + Ahead]);
    const int16_t* m = rows + i * stride;
    uint32_t id = Find(m, hashes[i]);
    // Inserting at once lets an equal row later in the batch find this id.
    if (id == None && (!mayInsert || mayInsert[i])) id = Insert(m, hashes[i]);
    ids[i] = id;
  }
}

void MarkingTable::Grow() {
  std::vector<Slot> old;
  old.swap(table_);
  table_.assign(old.size() * 2, Slot{});
  mask_ = table_.size() - 1;
  // The held markings are distinct, so each goes to the first empty slot without a comparison.
  for (const Slot& slot : old) {
    if (slot.Id == None) continue;
    size_t i = slot.Tag & mask_;
    while (table_[i].Id != None) i = (i + 1) & mask_;
    table_[i] = slot;
  }
}

size_t MarkingTable::MemoryBytes() const {
  return rowBlocks_.size() * (stride_ << rowShift_) * sizeof(int16_t) + table_.capacity() * sizeof(Slot);
}

}  // namespace zandorim
