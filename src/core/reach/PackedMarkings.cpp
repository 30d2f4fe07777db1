/*
 * Holds distinct markings as packed rows in fixed blocks and looks them up through hash shards.
 * FindOrInsert widens the layout when a marking does not fit, encodes it, probes one shard and
 * appends the row only when it is new. Ids are row numbers, so they survive a change of layout.
 * The caller's hash picks the shard, while the hash of the packed bytes places the row within it,
 * which is why Relayout rebuilds each shard but moves no marking between shards.
 */
#include "reach/PackedMarkings.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

#include "reach/LimitReached.h"
#include "reach/PackedShard.h"

namespace zandorim {

using namespace packed;

PackedMarkings::PackedMarkings(int placeCount, std::vector<PackedLayout::Group> groups,
                               std::vector<PackedLayout::Need> needs)
    : layout_(needs.size() == size_t(std::max(placeCount, 0)) + 1
                  ? std::move(needs)
                  : std::vector<PackedLayout::Need>(size_t(std::max(placeCount, 0)) + 1),
              std::move(groups)),
      shards_(size_t(1) << ShardBits) {
  // Sized for 2 bytes a place, the most a field can take, so the number of rows in a block need
  // not change when the layout widens.
  const size_t widest = std::max<size_t>(2 * size_t(std::max(placeCount, 1)), 1);
  // bit_width less 1 rounds the rows that fit down to a power of two, held between 256 and 65,536.
  blockShift_ = unsigned(std::clamp<int>(std::bit_width(TargetBlockBytes / widest) - 1, 8, 16));
  blockMask_ = (uint32_t(1) << blockShift_) - 1;
  rowBytes_ = layout_.RowBytes();
  blockBytes_ = (rowBytes_ << blockShift_) + PackedLayout::Padding;
  for (Shard& shard : shards_) shard.Allocate(FirstCapacity);
}

PackedMarkings::~PackedMarkings() = default;

bool PackedMarkings::HasOmega(uint32_t id) const {
  const uint8_t* row = Packed(id);
  for (int k = 1; k <= PlaceCount(); ++k)
    if (layout_.NeedOf(k).Omega && layout_.Get(row, k) == Omega) return true;
  return false;
}

uint8_t* PackedMarkings::Append() {
  AppendRows(1);
  return Row(uint32_t(count_ - 1));
}

void PackedMarkings::AppendRows(size_t rows) {
  // Rounds up to whole blocks: with 256 rows a block, 257 rows give (257 + 255) >> 8 = 2.
  count_ += rows;
  while ((count_ + blockMask_) >> blockShift_ > blocks_.size()) blocks_.push_back(std::make_unique<uint8_t[]>(blockBytes_));
}

size_t PackedMarkings::ShardGroups::MemoryBytes() const {
  return (Start.capacity() + Order.capacity() + PlaceOf.capacity()) * sizeof(uint32_t) +
         RowHashes.capacity() * sizeof(uint64_t);
}

uint32_t PackedMarkings::Find(const int16_t* m, uint64_t hash) const {
  // No row can hold a count the layout has no code for, and Encode takes only markings that fit.
  if (!layout_.FitsAll(m)) return None;
  thread_local std::vector<uint8_t> row;
  row.resize(rowBytes_ + PackedLayout::Padding);
  layout_.Encode(m, row.data());
  const Shard& shard = shards_[ShardOf(hash)];
  bool found = false;
  const size_t slot =
      shard.Probe(layout_.RowHash(row.data()), row.data(), rowBytes_, [this](uint32_t id) { return Packed(id); }, found);
  return found ? shard.Id(slot) : None;
}

uint32_t PackedMarkings::FindOrInsert(const int16_t* m, uint64_t hash, bool& inserted) {
  inserted = false;
  if (!layout_.FitsAll(m)) {
    WorkerPool inline_(1);
    Widen(m, inline_);
  }
  if (count_ >= MostMarkings) throw LimitReached{LimitReached::Kind::Markings};
  // The scratch row belongs to the object, so calls on one object must not overlap; Find uses a
  // buffer for each thread instead.
  scratch_.resize(rowBytes_ + PackedLayout::Padding);
  layout_.Encode(m, scratch_.data());
  Shard& shard = shards_[ShardOf(hash)];
  const auto rowOf = [this](uint32_t id) { return Packed(id); };
  const uint64_t rowHash = layout_.RowHash(scratch_.data());
  bool found = false;
  const size_t slot = shard.Probe(rowHash, scratch_.data(), rowBytes_, rowOf, found);
  if (found) return shard.Id(slot);
  // Rebuilding may move the entries, so the slot probed above is not used again; Place gets the
  // hash instead.
  if (shard.Full()) shard.Rebuild(Grown(shard.Capacity), layout_, rowOf);
  // Read before Append raises the count, so the id is the new row's index.
  const auto id = uint32_t(count_);
  std::memcpy(Append(), scratch_.data(), rowBytes_);
  shard.Place(rowHash, id);
  inserted = true;
  return id;
}

void PackedMarkings::Widen(const int16_t* m, WorkerPool& pool) {
  if (!layout_.FitsAll(m)) Relayout(layout_.Widened(m), pool);
}

void PackedMarkings::Widen(const PackedLayout& wider, WorkerPool& pool) { Relayout(layout_.Widened(wider), pool); }

// Every block is written again in the new layout, one block a task (so that only a block's
// worth of memory is needed beside the rows), then every shard is placed again by the new
// rows' hashes.
void PackedMarkings::Relayout(const PackedLayout& wider, WorkerPool& pool) {
  // Equal row size alone proves nothing, as one field may have grown within the spare bits. Only
  // when each width and ω flag agrees do the stored bytes keep their meaning, and then just the
  // layout is replaced.
  if (wider.RowBytes() == rowBytes_) {
    bool same = true;
    for (int k = 1; k <= PlaceCount() && same; ++k)
      same = wider.Width(k) == layout_.Width(k) && wider.NeedOf(k).Omega == layout_.NeedOf(k).Omega;
    if (same) {
      layout_ = wider;
      return;
    }
  }
  const PackedLayout old = layout_;
  const size_t oldBytes = rowBytes_;
  const size_t newBytes = wider.RowBytes();
  const size_t newBlockBytes = (newBytes << blockShift_) + PackedLayout::Padding;
  pool.Run(blocks_.size(), [&](size_t b) {
    auto block = std::make_unique<uint8_t[]>(newBlockBytes);
    // The last block may be partly filled: with 256 rows a block and 300 markings, block 1 holds
    // 300 - 256 = 44.
    const size_t rows = std::min<size_t>(size_t(1) << blockShift_, count_ - (b << blockShift_));
    for (size_t r = 0; r < rows; ++r) wider.Transcode(old, blocks_[b].get() + r * oldBytes, block.get() + r * newBytes);
    blocks_[b] = std::move(block);
  });
  layout_ = wider;
  rowBytes_ = newBytes;
  blockBytes_ = newBlockBytes;
  // The shards come after all blocks and the new layout and sizes are in place, because rebuilding
  // reads the rows through this lambda and hashes them by the new layout.
  const auto rowOf = [this](uint32_t id) { return Packed(id); };
  pool.Run(shards_.size(), [&](size_t s) {
    Shard& shard = shards_[s];
    shard.Rebuild(shard.Capacity, layout_, rowOf);
  });
}

size_t PackedMarkings::MemoryBytes() const {
  size_t bytes = blocks_.size() * (blockBytes_ + sizeof(void*)) + scratch_.capacity();
  for (const Shard& shard : shards_) bytes += shard.MemoryBytes() + sizeof(Shard);
  return bytes;
}

}  // namespace zandorim
