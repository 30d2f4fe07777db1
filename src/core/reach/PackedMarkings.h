#pragma once
// PackedMarkings: distinct markings in few bits a place (PackedLayout), numbered 0, 1, 2, ...
// in the order inserted, and the hash index over the packed rows.
//
// The index is split into shards by the marking's hash (as MarkingHash gives it: a sum of one
// term per place, so a firing updates it by its changed places), so equal markings always
// meet in one shard and the shards of a whole batch of markings can be searched at once,
// each by one thread, in the batch's order. A shard is an open-addressing table of ids with
// a one-byte tag a slot, placed by a hash of the packed row; growing reads the rows, never
// decodes them.
//
// When a marking to insert does not fit the layout, every row is written again in a wider
// one; rows and ids stay. Readers (Decode, Packed, Find) may run on many threads at once
// while nothing is inserted.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/WorkerPool.h"
#include "reach/PackedLayout.h"

namespace zandorim {

class PackedMarkings {
 public:
  static constexpr uint32_t None = UINT32_MAX;
  // Ids stay below this, so that an id, a batch position and None never meet. An insertion
  // or a batch that would pass it throws LimitReached (Markings) before it changes anything;
  // callers check the room first, so this stops only a caller that did not.
  static constexpr uint64_t MostMarkings = 0xFFFFFFF0u;

  // needs: what each place's field must hold from the start (places 1..P; none: nothing, and
  // every field widens as counts are met).
  explicit PackedMarkings(int placeCount, std::vector<PackedLayout::Group> groups = {},
                          std::vector<PackedLayout::Need> needs = {});
  ~PackedMarkings();
  PackedMarkings(const PackedMarkings&) = delete;
  PackedMarkings& operator=(const PackedMarkings&) = delete;

  int PlaceCount() const { return layout_.PlaceCount(); }
  size_t Count() const { return count_; }
  const PackedLayout& Layout() const { return layout_; }

  // The packed row of a marking (Layout().RowBytes() bytes, readable Padding bytes further).
  const uint8_t* Packed(uint32_t id) const { return blocks_[id >> blockShift_].get() + size_t(id & blockMask_) * rowBytes_; }
  // The marking into m (indexed by place, slots 1..P; slot 0 is left alone).
  void Decode(uint32_t id, int16_t* m) const { layout_.Decode(Packed(id), m); }
  bool HasOmega(uint32_t id) const;

  // The id of the marking (hash as MarkingHash gives it), or None.
  uint32_t Find(const int16_t* m, uint64_t hash) const;
  // The id of the marking; one not yet held gets the next id, and inserted is set.
  uint32_t FindOrInsert(const int16_t* m, uint64_t hash, bool& inserted);

  // A batch of markings, in order: for each, the id of the first equal marking held before
  // the batch or met earlier in it and inserted; else, when it may be inserted, the next id
  // (new ids in batch order); else None. The shards are searched on the pool's threads; the
  // ids are the same for any number of threads. Rows are indexed by place (slots 1..P), one
  // every stride slots; mayInsert may be null (every marking may be inserted).
  struct Batch {
    const int16_t* Rows = nullptr;
    size_t Stride = 0;
    const uint64_t* Hashes = nullptr;
    const uint8_t* MayInsert = nullptr;
    size_t Count = 0;
  };
  void FindOrInsertBatch(const Batch& batch, uint32_t* ids, WorkerPool& pool);

  // The same for rows already packed in Layout() (RowBytes() bytes apart, Padding after the
  // last), for callers that make them by changing a few fields of a packed row.
  struct PackedBatch {
    const uint8_t* Rows = nullptr;
    const uint64_t* Hashes = nullptr;
    const uint8_t* MayInsert = nullptr;
    size_t Count = 0;
  };
  void FindOrInsertPacked(const PackedBatch& batch, uint32_t* ids, WorkerPool& pool);

  // The positions of a part of a batch grouped by shard, in order within each shard, with
  // their rows' hashes: what the lookups on many threads read.
  struct ShardGroups {
    std::vector<uint32_t> Start;      // of each shard, where its positions start in Order
    std::vector<uint32_t> Order;      // the part's positions
    std::vector<uint32_t> PlaceOf;    // where each position stands in Order
    std::vector<uint64_t> RowHashes;  // of the rows in Order
    size_t MemoryBytes() const;
  };
  // A batch given in parts, one after the other, as the caller's tasks made them: no part is
  // copied. A part whose groups are given (GroupByShard, in the layout the batch is looked up
  // in, by the task that made it while its rows are at hand) is not grouped again.
  struct Part {
    PackedBatch Batch;
    const ShardGroups* Groups = nullptr;
  };
  void GroupByShard(const PackedBatch& part, ShardGroups& groups) const;
  // The same for a caller that has the rows' hashes (Layout().RowHash) at hand already.
  void GroupByShard(const PackedBatch& part, const uint64_t* rowHashes, ShardGroups& groups) const;
  // Work of the caller's that shares the run of the pool looking the batch up: Tasks tasks of
  // Body, which must not touch the store, handed out before the lookups (after the batch, on
  // one thread).
  struct SideWork {
    size_t Tasks = 0;
    const std::function<void(size_t task)>* Body = nullptr;
  };
  // ids holds one id for each position of every part, part after part; it is null when the
  // caller wants only the markings held.
  void FindOrInsertParts(const std::vector<Part>& parts, uint32_t* ids, WorkerPool& pool, SideWork side);

  // Whether the buffers of a batch on many threads are kept for the next batch (no memory is
  // filled anew for it) or given back when it is done (the default: a caller whose batches are
  // large keeps its peak lower).
  void KeepBatchBuffers(bool keep) { keepBatchBuffers_ = keep; }

  // Writes every row again in a layout that also holds the counts of m (nothing when they
  // fit already); packed rows of the caller are then stale.
  void Widen(const int16_t* m, WorkerPool& pool);
  void Widen(const PackedLayout& wider, WorkerPool& pool);

  size_t MemoryBytes() const;

 private:
  struct Shard;
  struct BatchView;
  static constexpr unsigned ShardBits = 6;
  static size_t ShardOf(uint64_t hash) { return size_t(hash >> (64 - ShardBits)); }
  // A position of a batch as the lookups take it: its part, and its index in the part's groups.
  struct Place {
    uint32_t Part, At;
  };
  // Buffers of a batch on many threads.
  struct BatchScratch {
    std::vector<uint32_t> FirstOf;     // of each part, its first position in the batch
    std::vector<const ShardGroups*> GroupsOf;  // of each part
    std::vector<ShardGroups> Grouped;  // of the parts the store groups
    std::vector<uint32_t> Found;       // at each place
    std::vector<uint32_t> NewByPart;   // of each task, the positions it entered in each part
    std::vector<uint32_t> FirstId;     // of each part, the id its first new position takes
  };
  uint8_t* Row(uint32_t id) { return blocks_[id >> blockShift_].get() + size_t(id & blockMask_) * rowBytes_; }
  uint8_t* Append();
  // Gives out the next `rows` ids, their blocks allocated; the caller writes their rows.
  void AppendRows(size_t rows);
  void Relayout(const PackedLayout& wider, WorkerPool& pool);
  // The parts of a flat batch: one on one thread, else two for each thread.
  std::vector<Part> PartsOf(const PackedBatch& batch, const WorkerPool& pool) const;
  void RunBatch(const std::vector<Part>& parts, const uint8_t* skip, uint32_t* ids, WorkerPool& pool, SideWork side);
  // The steps of a batch on many threads (RunBatch's comment): the parts not grouped by shard
  // yet grouped; the lookups, shard by shard, beside the side work (returns the tasks they
  // took); the new rows numbered and copied, part by part; the slots given their ids.
  void GroupParts(const std::vector<Part>& parts, WorkerPool& pool);
  size_t LookUpShards(const BatchView& view, const uint8_t* skip, bool wantIds, WorkerPool& pool, SideWork side);
  void LookUpShard(const BatchView& view, size_t shard, const uint8_t* skip, bool wantIds, uint32_t* newByPart);
  void GrowDuringBatch(Shard& shard, const BatchView& view) const;
  void NumberNewRows(const BatchView& view, size_t tasks, uint32_t* ids, WorkerPool& pool);
  void WriteShardIds(size_t tasks, uint32_t* ids, WorkerPool& pool);
  void RunSerial(const std::vector<Part>& parts, const uint8_t* skip, uint32_t* ids);
  template <typename RowOf>
  std::optional<uint32_t> Held(const PackedBatch& part, size_t j, bool skipped, const Shard& shard, uint64_t rowHash,
                               const RowOf& rowOf, size_t& slot) const;
  // How far ahead of the position it probes the pipeline loads: hashAt(q) is called once for
  // each q, in order, at most LookAhead positions before visit(q) (and so before visit(q - 1)
  // at the latest).
  static constexpr size_t LookAhead = 16;
  template <typename ShardAt, typename HashAt, typename RowOf, typename Visit>
  void Pipeline(size_t count, const ShardAt& shardAt, const HashAt& hashAt, const RowOf& rowOf,
                const Visit& visit) const;

  PackedLayout layout_;
  size_t rowBytes_ = 0;
  unsigned blockShift_ = 0;  // a block holds 2^blockShift_ rows of the widest layout
  uint32_t blockMask_ = 0;
  size_t blockBytes_ = 0;
  std::vector<std::unique_ptr<uint8_t[]>> blocks_;
  size_t count_ = 0;
  std::vector<Shard> shards_;
  std::vector<uint8_t> scratch_;  // a packed row, for single lookups
  BatchScratch batchScratch_;
  bool keepBatchBuffers_ = false;
};

}  // namespace zandorim
