#include "analysis/ShardedExplorer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "analysis/MarkingStore.h"
#include "analysis/StructuralBounds.h"
#include "reach/LimitReached.h"
#include "reach/OneTokenGroups.h"
#include "reach/ReachNode.h"
#include "reach/SemiflowBounds.h"
#include "structure/NetMatrix.h"
#include "structure/Semiflows.h"

namespace zandorim {

namespace {

SemiflowSet FlowsOf(const NetStructure& net) {
  return PlaceSemiflows(NetMatrix(net), DefaultSemiflowRowLimit, EngineSemiflowWork);
}

// The key of a packed row, for its owner and the store's shards: a hash of its bytes (the
// same on every rank, as the layout is), mixed again so that it is not the row hash the store
// places rows by within a shard. A successor's key takes no decoding of its counts.
uint64_t Mixed(uint64_t h) {
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
  return h ^ (h >> 31);
}

uint64_t KeyOf(const PackedLayout& layout, const uint8_t* row) { return Mixed(layout.RowHash(row)); }

// Counts on the wire, little-endian in width bytes (1 or 2).
void PutCount(uint8_t* at, int16_t count, size_t width) {
  at[0] = uint8_t(uint16_t(count) & 0xFF);
  if (width == 2) at[1] = uint8_t(uint16_t(count) >> 8);
}
int16_t GetCount(const uint8_t* at, size_t width) {
  return width == 2 ? int16_t(uint16_t(at[0] | at[1] << 8)) : int16_t(at[0]);
}

// What one rank sends another in a round, when counts travel: the bytes of its records, and
// the width of their counts.
constexpr size_t HeaderBytes = 8;
void PutHeader(std::vector<uint8_t>& out, size_t bytes, size_t width) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(bytes >> (8 * i)));
  out.push_back(uint8_t(width));
  out.insert(out.end(), 3, 0);
}

// The most a vector holds, in bytes.
template <class T>
size_t Held(const std::vector<T>& v) {
  return v.capacity() * sizeof(T);
}

}  // namespace

// The successors one task made, a buffer for each rank, and what it saw on the way.
struct alignas(64) ShardedExplorer::Task {
  std::vector<std::vector<uint8_t>> Out;
  std::vector<uint64_t> Candidates;
  std::vector<int32_t> Marked;
  uint64_t Edges = 0, Deadlocks = 0;
  uint64_t DeadHash = UINT64_MAX;
  uint32_t DeadId = PackedMarkings::None;
  bool Outside = false;
  std::vector<int16_t> Largest;
  int32_t LargestSum = 0;
};

struct ShardedExplorer::RoundState {
  std::vector<Task> Tasks;
  std::vector<uint8_t> Outgoing, Incoming;  // rank after rank
  std::vector<size_t> Counts;               // of Outgoing, for each rank
  uint64_t Remaining = 0, NewOnLevel = 0;
  bool Stop = false;
  size_t MemoryBytes() const {
    size_t bytes = Held(Outgoing) + Held(Incoming);
    for (const Task& t : Tasks)
      for (const auto& b : t.Out) bytes += Held(b);
    return bytes;
  }
};

std::string ShardedExplorer::Refusal(const NetStructure& net) {
  if (net.PlaceCount > MaxReachPlaces)
    return "the analysis handles nets of at most " + std::to_string(MaxReachPlaces) + " places; this net has " +
           std::to_string(net.PlaceCount);
  const std::vector<int16_t> initial = net.InitialCounts();
  if (std::find(initial.begin() + 1, initial.end(), Omega) != initial.end()) return "the initial marking holds ω";
  return {};
}

std::string ShardedExplorer::TreeRefusal(const NetStructure& net) {
  const SemiflowSet flows = FlowsOf(net);
  if (flows.CoversAll() || StructurallyBoundedPlaces(NetMatrix(net), flows, DefaultSemiflowRowLimit).AllBounded())
    return {};
  return "some place is bounded by neither the P-semiflows nor the structure, so the net may be unbounded and its "
         "tree need ω; the distributed exploration needs every place bounded";
}

ShardedExplorer::ShardedExplorer(const NetStructure& net, ShardExchange& exchange, ShardedOptions options)
    : net_(net),
      exchange_(exchange),
      options_(options),
      compiled_(net),
      enabling_(compiled_),
      placeCount_(std::max<int>(net.PlaceCount, 0)),
      initial_(net.InitialCounts()),
      pool_(std::max(1, options.Threads)),
      ranks_(uint64_t(exchange.Ranks())),
      largest_(initial_) {
  const SemiflowSet flows = FlowsOf(net);
  store_ = std::make_unique<PackedMarkings>(placeCount_, OneTokenGroups(flows, initial_), SemiflowBounds(flows, initial_));
  packedRows_ = flows.CoversAll();
  // A round's successors: at most one per transition of each parent expanded.
  recordBytes_ = packedRows_ ? store_->Layout().RowBytes() + (options_.KeepPaths ? 2 : 0) : CountRecordBytes(2);
  const size_t most = recordBytes_ * size_t(std::max(1, compiled_.TransitionCount()));
  parentsPerRound_ = std::max<size_t>(1, options_.RoundBytes / std::max<size_t>(most, 1));
  for (int t = 1; t <= compiled_.TransitionCount(); ++t)
    for (const PlaceChange& c : compiled_.Changes(t)) largestGain_ = std::max(largestGain_, c.Delta());
}

ShardedExplorer::~ShardedExplorer() = default;

int ShardedExplorer::OwnerOf(uint64_t hash) const {
  // The store's shards take the hash's top bits: the owner takes a mix of all of them.
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdull;
  hash ^= hash >> 33;
  return int((hash >> 32) * ranks_ >> 32);
}

bool ShardedExplorer::Fail(const Result<>& outcome) {
  problem_ = outcome.Error().Message;
  return false;
}

size_t ShardedExplorer::MemoryInUse() const {
  size_t groups = 0;
  for (const PackedMarkings::ShardGroups& g : groups_) groups += g.MemoryBytes();
  return store_->MemoryBytes() + Held(firstTransition_) + Held(rows_) + Held(counts_) + Held(hashes_) +
         Held(rowHashes_) + Held(ids_) + Held(transitions_) + groups;
}

uint64_t ShardedExplorer::KeyOfMarking(const int16_t* m) const {
  if (!packedRows_) return Mixed(MarkingHash(m, placeCount_));
  std::vector<uint8_t> row(store_->Layout().RowBytes() + PackedLayout::Padding, 0);
  store_->Layout().Encode(m, row.data());
  return KeyOf(store_->Layout(), row.data());
}

ShardedFigures ShardedExplorer::Run() {
  ShardedFigures figures;
  int32_t sum = 0;
  for (int k = 1; k <= placeCount_; ++k) sum += initial_[size_t(k)];
  largestSum_ = sum;
  const uint64_t hash = KeyOfMarking(initial_.data());
  if (OwnerOf(hash) == exchange_.Rank()) {
    bool inserted = false;
    store_->FindOrInsert(initial_.data(), hash, inserted);
    if (options_.KeepPaths) firstTransition_.push_back(0);
  }
  RoundState round;
  round.Tasks.resize(size_t(pool_.Threads() == 1 ? 1 : pool_.Threads() * 4));
  uint32_t levelStart = 0, levelEnd = uint32_t(store_->Count());
  level_ = 1;
  bool ok = true;
  for (;;) {
    uint32_t next = levelStart;
    do ok = RunRound(next, levelEnd, round);
    while (ok && !round.Stop && round.Remaining > 0);
    if (!ok || round.Stop || round.NewOnLevel == 0) break;
    levelStart = levelEnd;
    levelEnd = uint32_t(store_->Count());
    ++level_;
  }
  stopped_ = ok && round.Stop;
  round = RoundState();
  std::vector<uint8_t>().swap(rows_);
  std::vector<int16_t>().swap(counts_);
  std::vector<uint64_t>().swap(hashes_);
  std::vector<uint64_t>().swap(rowHashes_);
  std::vector<PackedMarkings::ShardGroups>().swap(groups_);
  std::vector<uint32_t>().swap(ids_);
  std::vector<uint16_t>().swap(transitions_);
  if (!ok) {
    figures.End = ShardedEnd::ExchangeFailed;
    figures.Problem = problem_;
    return figures;
  }
  if (!Finish(figures) && figures.End == ShardedEnd::Complete) {
    figures.End = ShardedEnd::ExchangeFailed;
    figures.Problem = problem_;
  }
  return figures;
}

// A round: up to parentsPerRound_ markings of the level from next on are expanded and their
// successors sent; then what came in is taken, and the sum over the ranks says whether the
// level goes on.
bool ShardedExplorer::RunRound(uint32_t& next, uint32_t levelEnd, RoundState& round) {
  const auto ranks = size_t(exchange_.Ranks());
  round.Outgoing.clear();
  round.Counts.assign(ranks, 0);
  const auto last = uint32_t(std::min<uint64_t>(levelEnd, uint64_t(next) + parentsPerRound_));
  try {
    Expand(next, last, round);
  } catch (const std::bad_alloc&) {
    overMemory_ = true;
    std::vector<uint8_t>().swap(round.Outgoing);
    round.Counts.assign(ranks, 0);
  }
  next = last;
  bytesSent_ += round.Outgoing.size() - round.Counts[size_t(exchange_.Rank())];
  if (ranks_ == 1) {
    // A rank alone sends to itself: its buffer is taken in as it is, with the room after it.
    const size_t bytes = round.Outgoing.size();
    round.Outgoing.resize(bytes + PackedLayout::Padding, 0);
    round.Outgoing.resize(bytes);
    round.Incoming.swap(round.Outgoing);
  } else if (const Result<> sent =
                 exchange_.AllToAll(round.Outgoing, round.Counts, round.Incoming, PackedLayout::Padding);
             !sent) {
    return Fail(sent);
  }
  try {
    TakeIn(round.Incoming, levelEnd);
  } catch (const std::bad_alloc&) {
    overMemory_ = true;
  } catch (const LimitReached&) {
    tooMany_ = true;
  }
  // The counts of a net the semiflows do not bound may grow without end.
  if (!packedRows_ && largestGain_ > 0)
    for (int p = 1; p <= placeCount_; ++p) nearCap_ |= largest_[size_t(p)] > MaxTokens - largestGain_;
  if (options_.MemoryLimit != 0 && MemoryInUse() + round.MemoryBytes() > options_.MemoryLimit) overMemory_ = true;
  ++rounds_;
  uint64_t v[6] = {levelEnd - next, store_->Count() - levelEnd, overMemory_, tooMany_, outside_, nearCap_};
  if (const Result<> summed = exchange_.Sum(v); !summed) return Fail(summed);
  round.Remaining = v[0];
  round.NewOnLevel = v[1];
  round.Stop = v[2] + v[3] + v[4] + v[5] != 0;
  return true;
}

void ShardedExplorer::Expand(uint32_t first, uint32_t last, RoundState& round) {
  const size_t ranks = round.Counts.size();
  const size_t parents = last - first;
  const size_t tasks = std::max<size_t>(1, std::min(round.Tasks.size(), parents));
  if (!packedRows_) {
    // Every successor's count is at most the largest count held here and the most a firing adds.
    int most = 0;
    for (int p = 1; p <= placeCount_; ++p) most = std::max<int>(most, largest_[size_t(p)]);
    countWidth_ = most + std::max(largestGain_, 0) <= 0xFF ? 1 : 2;
  }
  pool_.Run(tasks, [&](size_t k) {
    Task& task = round.Tasks[k];
    task.Out.resize(ranks);
    for (auto& buffer : task.Out) buffer.clear();
    if (task.Candidates.empty()) task.Candidates = enabling_.MakeScratch();
    std::vector<int16_t> m(size_t(placeCount_) + 1, 0);
    std::vector<uint8_t> row(store_->Layout().RowBytes() + PackedLayout::Padding, 0);
    const size_t from = first + parents * k / tasks, to = first + parents * (k + 1) / tasks;
    for (size_t id = from; id < to; ++id)
      if (packedRows_)
        ExpandOne(uint32_t(id), task, m, row);
      else
        ExpandCounts(uint32_t(id), task, m, row);
  });
  // Rank after rank, each rank's in the tasks' order.
  for (size_t r = 0; r < ranks; ++r) {
    const size_t start = round.Outgoing.size();
    if (!packedRows_) {
      size_t bytes = 0;
      for (size_t k = 0; k < tasks; ++k) bytes += round.Tasks[k].Out[r].size();
      PutHeader(round.Outgoing, bytes, countWidth_);
    }
    for (size_t k = 0; k < tasks; ++k)
      round.Outgoing.insert(round.Outgoing.end(), round.Tasks[k].Out[r].begin(), round.Tasks[k].Out[r].end());
    round.Counts[r] = round.Outgoing.size() - start;
  }
  for (size_t k = 0; k < tasks; ++k) {
    Task& task = round.Tasks[k];
    edges_ += task.Edges;
    deadlocks_ += task.Deadlocks;
    outside_ |= task.Outside;
    if (task.DeadId != PackedMarkings::None &&
        (deadLevel_ == UINT64_MAX || (deadLevel_ == uint64_t(level_) && task.DeadHash < deadHash_))) {
      deadLevel_ = uint64_t(level_);
      deadHash_ = task.DeadHash;
      deadId_ = task.DeadId;
    }
    task.Edges = task.Deadlocks = 0;
    task.DeadHash = UINT64_MAX;
    task.DeadId = PackedMarkings::None;
  }
}

// The successor's row is its parent's with the changed places written again, its hash the
// parent's updated by them, and it goes to the buffer of its owner.
void ShardedExplorer::ExpandOne(uint32_t id, Task& task, std::vector<int16_t>& m, std::vector<uint8_t>& row) const {
  const PackedLayout& layout = store_->Layout();
  const size_t rowBytes = layout.RowBytes();
  store_->Decode(id, m.data());
  const uint8_t* parent = store_->Packed(id);
  uint64_t children = 0;
  enabling_.ForEachEnabledGathering(m.data(), task.Marked, task.Candidates, [&](int t) {
    ++children;
    std::memcpy(row.data(), parent, rowBytes);
    for (const PlaceChange& c : compiled_.Changes(t)) {
      const auto after = int16_t(m[size_t(c.Place)] + c.Delta());
      if (!layout.Fits(c.Place, after)) {
        task.Outside = true;
        return;
      }
      layout.Set(row.data(), c.Place, after);
    }
    std::vector<uint8_t>& out = task.Out[size_t(OwnerOf(KeyOf(layout, row.data())))];
    const size_t at = out.size();
    out.resize(at + recordBytes_);
    std::memcpy(out.data() + at, row.data(), rowBytes);
    if (options_.KeepPaths) {
      out[at + rowBytes] = uint8_t(t & 0xFF);
      out[at + rowBytes + 1] = uint8_t(t >> 8);
    }
  });
  task.Edges += children;
  if (children == 0) {
    ++task.Deadlocks;
    const uint64_t hash = KeyOf(layout, parent);
    if (hash < task.DeadHash) {
      task.DeadHash = hash;
      task.DeadId = id;
    }
  }
}

// The successor's counts are its parent's with the changed places written again, its key the
// parent's hash of counts updated by them.
void ShardedExplorer::ExpandCounts(uint32_t id, Task& task, std::vector<int16_t>& m, std::vector<uint8_t>& record) const {
  const size_t width = countWidth_, countBytes = width * size_t(placeCount_);
  store_->Decode(id, m.data());
  record.resize(countBytes);
  for (int p = 1; p <= placeCount_; ++p) PutCount(record.data() + width * size_t(p - 1), m[size_t(p)], width);
  const uint64_t hash = MarkingHash(m.data(), placeCount_);
  uint64_t children = 0;
  enabling_.ForEachEnabledGathering(m.data(), task.Marked, task.Candidates, [&](int t) {
    ++children;
    uint64_t h = hash;
    for (const PlaceChange& c : compiled_.Changes(t)) {
      const int16_t before = m[size_t(c.Place)];
      h += MarkingHashTerm(c.Place, int16_t(before + c.Delta())) - MarkingHashTerm(c.Place, before);
    }
    std::vector<uint8_t>& out = task.Out[size_t(OwnerOf(Mixed(h)))];
    const size_t at = out.size();
    out.insert(out.end(), record.begin(), record.end());
    for (const PlaceChange& c : compiled_.Changes(t))
      PutCount(out.data() + at + width * size_t(c.Place - 1), int16_t(m[size_t(c.Place)] + c.Delta()), width);
    if (options_.KeepPaths) {
      out.push_back(uint8_t(t & 0xFF));
      out.push_back(uint8_t(t >> 8));
    }
  });
  task.Edges += children;
  if (children == 0) {
    ++task.Deadlocks;
    const uint64_t key = Mixed(hash);
    if (key < task.DeadHash) {
      task.DeadHash = key;
      task.DeadId = id;
    }
  }
}

// The successors sent to this rank, looked up in its store in one batch; the new ones join the
// next level (ids from nextLevel on), and each keeps the least transition that reached it.
void ShardedExplorer::TakeIn(std::vector<uint8_t>& incoming, uint32_t nextLevel) {
  if (!packedRows_) return TakeInCounts(incoming, nextLevel);
  const size_t rowBytes = store_->Layout().RowBytes();
  // A net without places has one marking, of no bytes: its successors are never new.
  if (recordBytes_ == 0) return;
  const size_t n = incoming.size() / recordBytes_;
  // Without transitions the records are the rows, with the padding the exchange left after them.
  const uint8_t* rows = incoming.data();
  if (options_.KeepPaths) {
    rows_.resize(n * rowBytes + PackedLayout::Padding);
    transitions_.resize(n);
    for (size_t i = 0; i < n; ++i) {
      const uint8_t* record = incoming.data() + i * recordBytes_;
      std::memcpy(rows_.data() + i * rowBytes, record, rowBytes);
      transitions_[i] = uint16_t(record[rowBytes] | record[rowBytes + 1] << 8);
    }
    rows = rows_.data();
  }
  hashes_.resize(n);
  rowHashes_.resize(n);
  ids_.resize(n);
  // Each row's hash is taken once: for its key, and for its place in the store's shard.
  const size_t tasks = std::max<size_t>(1, std::min<size_t>(n / 1024, size_t(pool_.Threads()) * 2));
  groups_.resize(tasks);
  std::vector<PackedMarkings::Part> parts(tasks);
  const PackedLayout& layout = store_->Layout();
  pool_.Run(tasks, [&](size_t k) {
    const size_t from = n * k / tasks, to = n * (k + 1) / tasks;
    for (size_t i = from; i < to; ++i) {
      rowHashes_[i] = layout.RowHash(rows + i * rowBytes);
      hashes_[i] = Mixed(rowHashes_[i]);
    }
    parts[k].Batch = {rows + from * rowBytes, hashes_.data() + from, nullptr, to - from};
    store_->GroupByShard(parts[k].Batch, rowHashes_.data() + from, groups_[k]);
    parts[k].Groups = &groups_[k];
  });
  if (store_->Count() + n > PackedMarkings::MostMarkings) {
    tooMany_ = true;
    return;
  }
  const auto before = uint32_t(store_->Count());
  store_->FindOrInsertParts(parts, ids_.data(), pool_, {});
  TakeIds(n, nextLevel, before);
}

// Successors that came as counts: looked up as markings, the store widening for them.
void ShardedExplorer::TakeInCounts(const std::vector<uint8_t>& incoming, uint32_t nextLevel) {
  const size_t n = DecodeCounts(incoming);
  if (store_->Count() + n > PackedMarkings::MostMarkings) {
    tooMany_ = true;
    return;
  }
  const auto before = uint32_t(store_->Count());
  ids_.resize(n);
  store_->FindOrInsertBatch({counts_.data(), size_t(placeCount_) + 1, hashes_.data(), nullptr, n}, ids_.data(), pool_);
  TakeIds(n, nextLevel, before);
}

// Each new marking keeps the least transition that reached it; then its counts are taken.
void ShardedExplorer::TakeIds(size_t n, uint32_t nextLevel, uint32_t before) {
  if (options_.KeepPaths) {
    firstTransition_.resize(store_->Count(), UINT16_MAX);
    for (size_t i = 0; i < n; ++i)
      if (ids_[i] >= nextLevel) firstTransition_[ids_[i]] = std::min(firstTransition_[ids_[i]], transitions_[i]);
  }
  TakeNewMarkings(before);
}

// The records of every sender, header after header, into rows of counts with their keys (and
// transitions), on the pool's threads.
size_t ShardedExplorer::DecodeCounts(const std::vector<uint8_t>& incoming) {
  struct Run {
    size_t At, Width, First, Count;
  };
  std::vector<Run> runs;
  size_t n = 0;
  for (size_t at = 0; at + HeaderBytes <= incoming.size();) {
    size_t bytes = 0;
    for (int i = 0; i < 4; ++i) bytes |= size_t(incoming[at + size_t(i)]) << (8 * i);
    const size_t width = incoming[at + 4];
    const size_t recordBytes = CountRecordBytes(width);
    const size_t count = recordBytes == 0 ? 0 : bytes / recordBytes;
    runs.push_back({at + HeaderBytes, width, n, count});
    n += count;
    at += HeaderBytes + bytes;
  }
  const size_t stride = size_t(placeCount_) + 1;
  counts_.assign(n * stride, 0);
  hashes_.resize(n);
  if (options_.KeepPaths) transitions_.resize(n);
  const size_t tasks = std::max<size_t>(1, std::min<size_t>(n / 1024, size_t(pool_.Threads()) * 4));
  pool_.Run(tasks, [&](size_t k) {
    const size_t from = n * k / tasks, to = n * (k + 1) / tasks;
    for (const Run& run : runs)
      for (size_t i = std::max(from, run.First), end = std::min(to, run.First + run.Count); i < end; ++i) {
        const uint8_t* record = incoming.data() + run.At + (i - run.First) * CountRecordBytes(run.Width);
        int16_t* m = counts_.data() + i * stride;
        for (int p = 1; p <= placeCount_; ++p) m[p] = GetCount(record + run.Width * size_t(p - 1), run.Width);
        hashes_[i] = Mixed(MarkingHash(m, placeCount_));
        if (options_.KeepPaths) {
          const uint8_t* t = record + run.Width * size_t(placeCount_);
          transitions_[i] = uint16_t(t[0] | t[1] << 8);
        }
      }
  });
  return n;
}

// The largest counts and token sum of the markings new in this batch.
void ShardedExplorer::TakeNewMarkings(uint32_t from) {
  const size_t n = store_->Count() - from;
  if (n == 0) return;
  const size_t tasks = std::max<size_t>(1, std::min<size_t>(n / 1024, size_t(pool_.Threads()) * 4));
  std::vector<Task> parts(tasks);
  pool_.Run(tasks, [&](size_t k) {
    Task& part = parts[k];
    part.Largest = largest_;
    std::vector<int16_t> m(size_t(placeCount_) + 1, 0);
    for (size_t i = n * k / tasks, end = n * (k + 1) / tasks; i < end; ++i) {
      store_->Decode(uint32_t(from + i), m.data());
      int32_t sum = 0;
      for (int p = 1; p <= placeCount_; ++p) {
        part.Largest[size_t(p)] = std::max(part.Largest[size_t(p)], m[size_t(p)]);
        sum += m[size_t(p)];
      }
      part.LargestSum = std::max(part.LargestSum, sum);
    }
  });
  for (const Task& part : parts) {
    for (int p = 1; p <= placeCount_; ++p) largest_[size_t(p)] = std::max(largest_[size_t(p)], part.Largest[size_t(p)]);
    largestSum_ = std::max(largestSum_, part.LargestSum);
  }
}

}  // namespace zandorim
