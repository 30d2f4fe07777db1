#pragma once
// The inside of PackedMarkings, shared by its files: the shards of the hash index and the view
// of a running batch. Nothing outside PackedMarkings includes this.

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "reach/PackedMarkings.h"

namespace zandorim {

namespace packed {

constexpr size_t FirstCapacity = 64;
constexpr size_t TargetBlockBytes = size_t(1) << 20;

// A slot's tag: the top byte of the row hash, never 0 (an empty slot).
inline uint8_t TagOf(uint64_t rowHash) {
  const auto tag = uint8_t(rowHash >> 56);
  return tag == 0 ? 1 : tag;
}

// The capacity a full shard grows to.
inline size_t Grown(size_t capacity) { return capacity * 3 / 2; }

inline size_t HomeOf(uint64_t rowHash, size_t capacity) { return size_t((uint64_t(uint32_t(rowHash)) * capacity) >> 32); }

inline uint64_t Word(const uint8_t* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// Whether two rows are equal, by words (rows are followed by padding).
inline bool SameRow(const uint8_t* a, const uint8_t* b, size_t rowBytes) {
  size_t i = 0;
  for (; i + 8 <= rowBytes; i += 8)
    if (Word(a + i) != Word(b + i)) return false;
  if (i == rowBytes) return true;
  const uint64_t tail = ~uint64_t(0) >> (64 - 8 * (rowBytes - i));
  return ((Word(a + i) ^ Word(b + i)) & tail) == 0;
}

}  // namespace packed

// One shard of the index: an open-addressing table (linear probing) of slots of five bytes,
// a tag (0: empty) and an id, so that most probes read neither a row nor a second line. It
// grows by half when four fifths are used.
struct alignas(64) PackedMarkings::Shard {
  static constexpr size_t SlotBytes = 5;
  std::unique_ptr<uint8_t[]> Slots;
  size_t Capacity = 0;
  size_t Used = 0;
  std::vector<uint32_t> Pending;       // the places of the batch inserted during the running batch
  std::vector<uint32_t> PendingSlots;  // and their slots
  struct Meeting {
    uint32_t Position, First;  // a batch position that met the row of an earlier one inserted
  };
  std::vector<Meeting> Met;

  static std::unique_ptr<uint8_t[]> Table(size_t capacity) {
    return std::make_unique<uint8_t[]>(capacity * SlotBytes + 3);  // zero: empty; room to read an id as a word
  }
  void Allocate(size_t capacity) {
    Capacity = capacity;
    Slots = Table(capacity);
  }
  uint8_t Tag(size_t i) const { return Slots[i * SlotBytes]; }
  uint32_t Id(size_t i) const {
    uint32_t id;
    std::memcpy(&id, &Slots[i * SlotBytes + 1], sizeof id);
    return id;
  }
  void SetId(size_t i, uint32_t id) { std::memcpy(&Slots[i * SlotBytes + 1], &id, sizeof id); }
  const void* Address(size_t i) const { return &Slots[i * SlotBytes]; }
  bool Full() const { return (Used + 1) * 5 > Capacity * 4; }
  size_t Next(size_t i) const { return i + 1 == Capacity ? 0 : i + 1; }

  // Enters a row not yet held (its hash given) under the value.
  size_t Place(uint64_t rowHash, uint32_t value) {
    size_t i = packed::HomeOf(rowHash, Capacity);
    while (Tag(i) != 0) i = Next(i);
    PlaceAt(i, rowHash, value);
    return i;
  }
  void PlaceAt(size_t slot, uint64_t rowHash, uint32_t value) {
    Slots[slot * SlotBytes] = packed::TagOf(rowHash);
    SetId(slot, value);
    ++Used;
  }
  // The slot holding the value, a row's hash given.
  size_t SlotOf(uint64_t rowHash, uint32_t value) const {
    size_t slot = packed::HomeOf(rowHash, Capacity);
    while (Tag(slot) == 0 || Id(slot) != value) slot = Next(slot);
    return slot;
  }
  // The slot holding a row equal to row, or the empty slot where it would go.
  template <typename RowOf>
  size_t Probe(uint64_t rowHash, const uint8_t* row, size_t rowBytes, const RowOf& rowOf, bool& found) const {
    const uint8_t tag = packed::TagOf(rowHash);
    for (size_t i = packed::HomeOf(rowHash, Capacity);; i = Next(i)) {
      const uint8_t t = Tag(i);
      if (t == 0) {
        found = false;
        return i;
      }
      if (t == tag && packed::SameRow(rowOf(Id(i)), row, rowBytes)) {
        found = true;
        return i;
      }
    }
  }
  // Enters every entry again into a table of the given capacity, placed by their rows' hashes.
  template <typename RowOf>
  void Rebuild(size_t capacity, const PackedLayout& layout, const RowOf& rowOf) {
    Shard grown;
    grown.Allocate(capacity);
    constexpr size_t Ahead = 16;
    for (size_t i = 0; i < Capacity; ++i) {
      if (i + Ahead < Capacity && Tag(i + Ahead) != 0) __builtin_prefetch(rowOf(Id(i + Ahead)));
      if (Tag(i) != 0) grown.Place(layout.RowHash(rowOf(Id(i))), Id(i));
    }
    Slots = std::move(grown.Slots);
    Capacity = capacity;
  }
  // The table only: Pending, PendingSlots and Met are batch buffers, used on many threads only,
  // and what the store counts must not depend on the threads.
  size_t MemoryBytes() const { return Capacity * SlotBytes; }
};

// Where the rows of the running batch are: ids from Base on are positions of the batch, in the
// parts that FirstOf (with one entry past the last) gives the first position (and place) of.
struct PackedMarkings::BatchView {
  const PackedMarkings& Store;
  const std::vector<Part>& Parts;
  const std::vector<uint32_t>& FirstOf;
  uint32_t Base = 0;
  // The part of a position or a place.
  size_t PartOf(uint32_t i) const {
    return size_t(std::upper_bound(FirstOf.begin(), FirstOf.end(), i) - FirstOf.begin()) - 1;
  }
  const uint8_t* Row(uint32_t value) const {
    if (value < Base) return Store.Packed(value);
    const uint32_t i = value - Base;
    const size_t part = PartOf(i);
    return Parts[part].Batch.Rows + size_t(i - FirstOf[part]) * Store.rowBytes_;
  }
};

}  // namespace zandorim
