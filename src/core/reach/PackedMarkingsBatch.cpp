// The batches of PackedMarkings: markings grouped by shard, the shards searched on the pool's
// threads, and the new rows numbered in batch order, so that ids do not depend on the threads.

#include <algorithm>
#include <optional>

#include "reach/LimitReached.h"
#include "reach/PackedMarkings.h"
#include "reach/PackedShard.h"

namespace zandorim {

using namespace packed;

void PackedMarkings::FindOrInsertBatch(const Batch& batch, uint32_t* ids, WorkerPool& pool) {
  const size_t n = batch.Count;
  const size_t tasks = std::min<size_t>(n, size_t(pool.Threads()) * 4);
  if (n == 0) return;
  const auto rowOf = [&](size_t i) { return batch.Rows + i * batch.Stride; };
  const auto mayInsert = [&](size_t i) { return batch.MayInsert == nullptr || batch.MayInsert[i] != 0; };

  // Widen once for every marking that may be inserted; one that may not and does not fit
  // equals nothing held.
  std::vector<std::vector<PackedLayout::Need>> needs(tasks);
  std::vector<uint8_t> grew(tasks, 0);
  pool.Run(tasks, [&](size_t task) {
    std::vector<PackedLayout::Need>& need = needs[task];
    for (size_t i = n * task / tasks; i < n * (task + 1) / tasks; ++i) {
      if (!mayInsert(i) || layout_.FitsAll(rowOf(i))) continue;
      if (need.empty()) {
        need.resize(size_t(PlaceCount()) + 1);
        for (int k = 1; k <= PlaceCount(); ++k) need[size_t(k)] = layout_.NeedOf(k);
      }
      for (int k = 1; k <= PlaceCount(); ++k) {
        const int16_t v = rowOf(i)[k];
        if (v == Omega)
          need[size_t(k)].Omega = true;
        else
          need[size_t(k)].Largest = std::max(need[size_t(k)].Largest, v);
      }
      grew[task] = 1;
    }
  });
  PackedLayout wider = layout_;
  bool widen = false;
  for (size_t task = 0; task < tasks; ++task) {
    if (!grew[task]) continue;
    wider = wider.Widened(PackedLayout(needs[task]));
    widen = true;
  }
  if (widen) Widen(wider, pool);

  // A marking that still does not fit may not be inserted: it equals nothing held and is
  // left out.
  std::vector<uint8_t> rows(n * rowBytes_ + PackedLayout::Padding);
  std::vector<uint8_t> skip(n);
  pool.Run(tasks, [&](size_t task) {
    for (size_t i = n * task / tasks; i < n * (task + 1) / tasks; ++i) {
      skip[i] = layout_.FitsAll(rowOf(i)) ? 0 : 1;
      if (!skip[i]) layout_.Encode(rowOf(i), rows.data() + i * rowBytes_);
    }
  });
  RunBatch(PartsOf({rows.data(), batch.Hashes, batch.MayInsert, n}, pool), skip.data(), ids, pool, {});
}

void PackedMarkings::FindOrInsertPacked(const PackedBatch& batch, uint32_t* ids, WorkerPool& pool) {
  RunBatch(PartsOf(batch, pool), nullptr, ids, pool, {});
}

void PackedMarkings::FindOrInsertParts(const std::vector<Part>& parts, uint32_t* ids, WorkerPool& pool,
                                       SideWork side) {
  RunBatch(parts, nullptr, ids, pool, side);
}

std::vector<PackedMarkings::Part> PackedMarkings::PartsOf(const PackedBatch& batch, const WorkerPool& pool) const {
  const size_t n = batch.Count;
  const size_t count = pool.Threads() == 1 ? 1 : std::max<size_t>(1, std::min(n, size_t(pool.Threads()) * 2));
  std::vector<Part> parts(count);
  for (size_t r = 0; r < count; ++r) {
    const size_t lo = n * r / count, hi = n * (r + 1) / count;
    parts[r].Batch = {batch.Rows + lo * rowBytes_, batch.Hashes + lo,
                     batch.MayInsert == nullptr ? nullptr : batch.MayInsert + lo, hi - lo};
  }
  return parts;
}

void PackedMarkings::GroupByShard(const PackedBatch& part, ShardGroups& groups) const {
  GroupByShard(part, nullptr, groups);
}

void PackedMarkings::GroupByShard(const PackedBatch& part, const uint64_t* rowHashes, ShardGroups& groups) const {
  const size_t shards = shards_.size();
  const size_t n = part.Count;
  groups.Start.assign(shards + 1, 0);
  groups.Order.resize(n);
  groups.PlaceOf.resize(n);
  groups.RowHashes.resize(n);
  for (size_t j = 0; j < n; ++j) ++groups.Start[ShardOf(part.Hashes[j]) + 1];
  for (size_t s = 1; s <= shards; ++s) groups.Start[s] += groups.Start[s - 1];
  std::array<uint32_t, size_t(1) << ShardBits> next;
  std::copy_n(groups.Start.begin(), shards, next.begin());
  for (size_t j = 0; j < n; ++j) {
    const uint32_t p = next[ShardOf(part.Hashes[j])]++;
    groups.Order[p] = uint32_t(j);
    groups.PlaceOf[j] = p;
    groups.RowHashes[p] = rowHashes != nullptr ? rowHashes[j] : layout_.RowHash(part.Rows + j * rowBytes_);
  }
}

// Looks positions up in a pipeline, so that memory is asked for long before it is read:
// for the position Ahead on, its row's hash is taken and its home slot loaded; for the
// position Peek on, whose home slot is in cache by then, the held row of the first slot
// near home with its tag is loaded; the position itself is then probed, what it reads
// mostly in cache. Positions are 0..count-1; shardAt(q) gives the shard of q, hashAt(q) its
// row's hash, rowOf(id) the row an id of a slot names, visit(q, rowHash) looks it up.
template <typename ShardAt, typename HashAt, typename RowOf, typename Visit>
void PackedMarkings::Pipeline(size_t count, const ShardAt& shardAt, const HashAt& hashAt, const RowOf& rowOf,
                              const Visit& visit) const {
  constexpr size_t Ahead = LookAhead, Peek = 8, PeekSlots = 4;
  uint64_t rowHashes[Ahead];
  const auto load = [&](size_t q) {
    const uint64_t rowHash = hashAt(q);
    rowHashes[q % Ahead] = rowHash;
    const Shard& shard = shardAt(q);
    __builtin_prefetch(shard.Address(HomeOf(rowHash, shard.Capacity)));
  };
  const auto peek = [&](size_t q) {
    const uint64_t rowHash = rowHashes[q % Ahead];
    const Shard& shard = shardAt(q);
    const uint8_t tag = TagOf(rowHash);
    size_t i = HomeOf(rowHash, shard.Capacity);
    for (size_t k = 0; k < PeekSlots; ++k, i = shard.Next(i)) {
      const uint8_t t = shard.Tag(i);
      if (t == 0) return;
      if (t != tag) continue;
      __builtin_prefetch(rowOf(shard.Id(i)));
      return;
    }
  };
  for (size_t q = 0; q < std::min(count, Ahead); ++q) load(q);
  for (size_t q = 0; q < std::min(count, Peek); ++q) peek(q);
  for (size_t q = 0; q < count; ++q) {
    const uint64_t rowHash = rowHashes[q % Ahead];
    if (q + Peek < count) peek(q + Peek);
    if (q + Ahead < count) load(q + Ahead);
    visit(q, rowHash);
  }
}

// What position j of a part is: the id of the equal row held, or None when it is left out or
// may not be inserted; nothing when it is to be inserted at slot.
template <typename RowOf>
std::optional<uint32_t> PackedMarkings::Held(const PackedBatch& part, size_t j, bool skipped, const Shard& shard,
                                             uint64_t rowHash, const RowOf& rowOf, size_t& slot) const {
  if (skipped) return None;
  bool held = false;
  slot = shard.Probe(rowHash, part.Rows + j * rowBytes_, rowBytes_, rowOf, held);
  if (held) return shard.Id(slot);
  if (part.MayInsert != nullptr && part.MayInsert[j] == 0) return None;
  return std::nullopt;
}

// On one thread the batch is taken in order, each new marking numbered at once.
void PackedMarkings::RunSerial(const std::vector<Part>& parts, const uint8_t* skip, uint32_t* ids) {
  const auto rowOf = [this](uint32_t id) { return Packed(id); };
  size_t first = 0;
  for (const Part& part : parts) {
    const PackedBatch& rows = part.Batch;
    const auto shardAt = [&](size_t j) -> Shard& { return shards_[ShardOf(rows.Hashes[j])]; };
    const auto rowAt = [&](size_t j) { return rows.Rows + j * rowBytes_; };
    const auto hashAt = [&](size_t j) { return layout_.RowHash(rowAt(j)); };
    Pipeline(rows.Count, shardAt, hashAt, rowOf, [&](size_t j, uint64_t rowHash) {
      Shard& shard = shardAt(j);
      const uint8_t* row = rowAt(j);
      size_t slot = 0;
      const bool skipped = skip != nullptr && skip[first + j];
      if (const std::optional<uint32_t> held = Held(rows, j, skipped, shard, rowHash, rowOf, slot)) {
        if (ids != nullptr) ids[first + j] = *held;
        return;
      }
      const auto id = uint32_t(count_);
      std::memcpy(Append(), row, rowBytes_);
      if (shard.Full()) {
        shard.Rebuild(Grown(shard.Capacity), layout_, rowOf);
        shard.Place(rowHash, id);
      } else {
        shard.PlaceAt(slot, rowHash, id);
      }
      if (ids != nullptr) ids[first + j] = id;
    });
    first += rows.Count;
  }
}

// On many threads in three steps, each a run of the pool, after the parts not grouped by
// shard yet are grouped:
// - each task looks up the positions of a run of shards, part after part, and enters the new
//   ones under base + their positions, counting them by part (the caller's side work shares
//   this run);
// - each part numbers its new positions from the ids the parts before it take, and copies
//   their rows;
// - each shard writes the ids of the places it entered into their slots, and, when ids are
//   wanted, gives the positions that met one of them its id.
// A place is a position's index in its part's groups, counted on from the part's first
// position; Found holds what each place is: an id, None, or base + the position it met.
void PackedMarkings::RunBatch(const std::vector<Part>& parts, const uint8_t* skip, uint32_t* ids, WorkerPool& pool,
                              SideWork side) {
  BatchScratch& b = batchScratch_;
  b.FirstOf.assign(1, 0);
  for (const Part& part : parts) b.FirstOf.push_back(b.FirstOf.back() + uint32_t(part.Batch.Count));
  const size_t n = b.FirstOf.back();
  if (count_ + n > MostMarkings) throw LimitReached{LimitReached::Kind::Markings};
  if (n == 0 || pool.Threads() == 1) {
    if (n != 0) RunSerial(parts, skip, ids);
    if (side.Tasks != 0) pool.Run(side.Tasks, *side.Body);
    return;
  }
  const BatchView view{*this, parts, b.FirstOf, uint32_t(count_)};
  GroupParts(parts, pool);
  if (b.Found.size() < n) b.Found.resize(n);
  const size_t tasks = LookUpShards(view, skip, ids != nullptr, pool, side);
  NumberNewRows(view, tasks, ids, pool);
  WriteShardIds(tasks, ids, pool);
  if (!keepBatchBuffers_) b = BatchScratch();
}

void PackedMarkings::GroupParts(const std::vector<Part>& parts, WorkerPool& pool) {
  BatchScratch& b = batchScratch_;
  b.GroupsOf.resize(parts.size());
  std::vector<size_t> ungrouped;
  for (size_t r = 0; r < parts.size(); ++r) {
    b.GroupsOf[r] = parts[r].Groups;
    if (!b.GroupsOf[r]) ungrouped.push_back(r);
  }
  if (b.Grouped.size() < ungrouped.size()) b.Grouped.resize(ungrouped.size());
  for (size_t u = 0; u < ungrouped.size(); ++u) b.GroupsOf[ungrouped[u]] = &b.Grouped[u];
  pool.Run(ungrouped.size(), [&](size_t u) { GroupByShard(parts[ungrouped[u]].Batch, b.Grouped[u]); });
}

size_t PackedMarkings::LookUpShards(const BatchView& view, const uint8_t* skip, bool wantIds, WorkerPool& pool,
                                    SideWork side) {
  BatchScratch& b = batchScratch_;
  const size_t shards = shards_.size();
  const size_t partCount = view.Parts.size();
  const size_t tasks = std::min(shards, size_t(pool.Threads()) * 4);
  b.NewByPart.assign(tasks * partCount, 0);
  // The side work takes whole rounds of the threads, so that each shard is looked up on the
  // same thread batch after batch.
  const size_t threads = size_t(pool.Threads());
  const size_t sideRuns = (side.Tasks + threads - 1) / threads * threads;
  pool.Run(sideRuns + tasks, [&](size_t run) {
    if (run < sideRuns) {
      if (run < side.Tasks) (*side.Body)(run);
      return;
    }
    const size_t task = run - sideRuns;
    uint32_t* newByPart = b.NewByPart.data() + task * partCount;
    for (size_t s = shards * task / tasks; s < shards * (task + 1) / tasks; ++s)
      LookUpShard(view, s, skip, wantIds, newByPart);
  });
  return tasks;
}

void PackedMarkings::LookUpShard(const BatchView& view, size_t s, const uint8_t* skip, bool wantIds,
                                 uint32_t* newByPart) {
  BatchScratch& b = batchScratch_;
  const std::vector<Part>& parts = view.Parts;
  const size_t partCount = parts.size();
  const uint32_t base = view.Base;
  const auto rowOf = [&view](uint32_t value) { return view.Row(value); };
  // The shard's places, part by part (batch order), taken by a cursor as the pipeline loads
  // them and held until it visits them; each one's row is loaded with its home slot, as it
  // lies in memory another thread wrote.
  size_t count = 0;
  for (size_t r = 0; r < partCount; ++r) count += b.GroupsOf[r]->Start[s + 1] - b.GroupsOf[r]->Start[s];
  Place loaded[2 * LookAhead];
  size_t nextPart = 0;
  uint32_t next = 0, end = 0;  // the cursor: next place of part nextPart - 1, and its end
  Shard& shard = shards_[s];
  const auto shardAt = [&](size_t) -> Shard& { return shard; };
  const auto hashAt = [&](size_t q) {
    while (next == end) {
      next = b.GroupsOf[nextPart]->Start[s];
      end = b.GroupsOf[nextPart++]->Start[s + 1];
    }
    const size_t r = nextPart - 1;
    const ShardGroups& groups = *b.GroupsOf[r];
    loaded[q % (2 * LookAhead)] = {uint32_t(r), next};
    __builtin_prefetch(parts[r].Batch.Rows + size_t(groups.Order[next]) * rowBytes_);
    return groups.RowHashes[next++];
  };
  Pipeline(count, shardAt, hashAt, rowOf, [&](size_t q, uint64_t rowHash) {
    const auto [r, at] = loaded[q % (2 * LookAhead)];
    const uint32_t j = b.GroupsOf[r]->Order[at];
    const uint32_t i = b.FirstOf[r] + j;
    const uint32_t place = b.FirstOf[r] + at;
    size_t slot = 0;
    const bool skipped = skip != nullptr && skip[i];
    if (const std::optional<uint32_t> held = Held(parts[r].Batch, j, skipped, shard, rowHash, rowOf, slot)) {
      b.Found[place] = *held;
      if (wantIds && *held != None && *held >= base) shard.Met.push_back({i, *held - base});
      return;
    }
    if (shard.Full()) {
      GrowDuringBatch(shard, view);
      slot = shard.Place(rowHash, base + i);
    } else {
      shard.PlaceAt(slot, rowHash, base + i);
    }
    shard.Pending.push_back(place);
    shard.PendingSlots.push_back(uint32_t(slot));
    b.Found[place] = base + i;
    ++newByPart[r];
  });
}

// A shard grown in the middle of a batch holds its entered places at new slots, which their
// ids are written into later.
void PackedMarkings::GrowDuringBatch(Shard& shard, const BatchView& view) const {
  const BatchScratch& b = batchScratch_;
  shard.Rebuild(Grown(shard.Capacity), layout_, [&view](uint32_t value) { return view.Row(value); });
  for (size_t k = 0; k < shard.Pending.size(); ++k) {
    const size_t part = view.PartOf(shard.Pending[k]);
    const ShardGroups& groups = *b.GroupsOf[part];
    const uint32_t at = shard.Pending[k] - b.FirstOf[part];
    const uint32_t value = view.Base + b.FirstOf[part] + groups.Order[at];
    shard.PendingSlots[k] = uint32_t(shard.SlotOf(groups.RowHashes[at], value));
  }
}

void PackedMarkings::NumberNewRows(const BatchView& view, size_t tasks, uint32_t* ids, WorkerPool& pool) {
  BatchScratch& b = batchScratch_;
  const std::vector<Part>& parts = view.Parts;
  const size_t partCount = parts.size();
  const uint32_t base = view.Base;
  b.FirstId.resize(partCount);
  uint32_t next = base;
  for (size_t r = 0; r < partCount; ++r) {
    b.FirstId[r] = next;
    for (size_t task = 0; task < tasks; ++task) next += b.NewByPart[task * partCount + r];
  }
  AppendRows(next - base);

  pool.Run(partCount, [&](size_t r) {
    const PackedBatch& rows = parts[r].Batch;
    const ShardGroups& groups = *b.GroupsOf[r];
    const uint32_t first = b.FirstOf[r];
    uint32_t id = b.FirstId[r];
    for (uint32_t j = 0; j < rows.Count; ++j) {
      const uint32_t place = first + groups.PlaceOf[j];
      const uint32_t v = b.Found[place];
      if (v == None || v < base) {
        if (ids != nullptr) ids[first + j] = v;
      } else if (v - base == first + j) {
        std::memcpy(Row(id), rows.Rows + size_t(j) * rowBytes_, rowBytes_);
        b.Found[place] = id;  // for the last step
        if (ids != nullptr) ids[first + j] = id;
        ++id;
      }
    }
  });
}

// Shard by shard as the lookups took them, so that the threads that entered the places write
// their slots.
void PackedMarkings::WriteShardIds(size_t tasks, uint32_t* ids, WorkerPool& pool) {
  const BatchScratch& b = batchScratch_;
  const size_t shards = shards_.size();
  pool.Run(tasks, [&](size_t task) {
    for (size_t s = shards * task / tasks; s < shards * (task + 1) / tasks; ++s) {
      Shard& shard = shards_[s];
      for (size_t k = 0; k < shard.Pending.size(); ++k) shard.SetId(shard.PendingSlots[k], b.Found[shard.Pending[k]]);
      if (ids != nullptr)
        for (const Shard::Meeting& met : shard.Met) ids[met.Position] = ids[met.First];
      shard.Pending.clear();
      shard.PendingSlots.clear();
      shard.Met.clear();
    }
  });
}

}  // namespace zandorim
