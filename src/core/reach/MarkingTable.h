#pragma once
// MarkingTable: distinct markings, numbered 0, 1, 2, ... in the order inserted, each stored
// whole (a 16-bit count a place) and found by a hash.
//
// The hash is a sum of one term per place, so a firing updates it by its changed places.
// Rows stay where they are while the table grows; readers may run on many threads at once
// while nothing is inserted.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zandorim {

class WorkerPool;

class MarkingTable {
 public:
  static constexpr uint32_t None = UINT32_MAX;

  explicit MarkingTable(int placeCount);

  int PlaceCount() const { return placeCount_; }
  size_t Count() const { return count_; }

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
  // Adds a marking that is not yet held; returns its id.
  uint32_t Insert(const int16_t* m, uint64_t hash);
  // Until `count` more markings are inserted, inserting moves nothing that Row reads on
  // another thread.
  void ReserveMore(size_t count) { rowBlocks_.reserve(((count_ + count) >> rowShift_) + 1); }

  // Markings in order: for each, the id of the first equal marking held before or met earlier
  // among them and inserted; else, when it may be inserted (mayInsert null: all may), the next
  // id; else None. Rows indexed by place (slots 1..P), one every stride slots.
  void FindOrInsertBatch(const int16_t* rows, size_t stride, const uint64_t* hashes, const uint8_t* mayInsert,
                         size_t count, uint32_t* ids, WorkerPool& pool);

  // The stored marking, indexed by place (slots 1..P).
  const int16_t* Row(uint32_t id) const {
    return rowBlocks_[id >> rowShift_].get() + size_t(id & rowMask_) * stride_;
  }
  bool HasOmega(uint32_t id) const { return Row(id)[0] != 0; }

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
  size_t stride_;      // P + 1 slots a row; slot 0 records whether the marking holds ω
  unsigned rowShift_;  // a block holds 2^rowShift_ whole rows
  uint32_t rowMask_;
  size_t count_ = 0;
  std::vector<std::unique_ptr<int16_t[]>> rowBlocks_;
  std::vector<Slot> table_;
  size_t mask_ = 0;
};

}  // namespace zandorim
