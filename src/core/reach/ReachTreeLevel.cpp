// A level of the tree made chunk by chunk: each chunk of parents is expanded on the pool, its
// plain children are looked up in the packed store as one batch, and it is classified in walk
// order. On more threads than one, the classification of a chunk runs on a thread of its own
// while the pool looks up the next one and, in the same runs, expands the one after it: the
// classification reads only what earlier levels and the chunk itself hold, and the expansion
// reads only earlier levels. A counted level (nothing written) is counted on the caller as soon
// as a chunk is looked up, so it holds two chunks at once, not three, each larger; and it
// expands the first chunk of the next level beside the lookups of its last chunk.

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <utility>

#include "reach/TreeExpansion.h"

namespace zandorim {

namespace {

// Parents a task expands, and tasks a chunk has for each thread: enough for the threads to
// share uneven parents, few enough that a chunk's children stay small.
constexpr size_t ParentsPerTask = 512;
constexpr size_t TasksPerThread = 2;
// The index looks up a chunk's children together, waiting for memory for many at once.
constexpr size_t LeastTasksPerChunk = 16;
// The children that the chunks being made and classified hold at once, about: their buffers are
// the largest part of the tree beside the markings. A counted level keeps less for each child
// (neither its record nor its row's slot), and holds twice as many.
constexpr size_t ChildrenInFlight = size_t(1) << 17;

// Waits for the classification when the level is left, an exception included.
struct WaitForWalk {
  BackgroundJob* walk;
  ~WaitForWalk() {
    if (walk) walk->WaitQuietly();
  }
};

}  // namespace

// How a level is cut into chunks, fixed before its first chunk is made. A chunk holds as many
// parents on any number of threads, fewer where they have many children (as many as the last
// level's parents had) and where several chunks are held at once; more threads take smaller
// tasks of it, and so does a level too small for whole tasks on every thread.
struct ReachTree::LevelPlan {
  bool Counted = false;
  size_t Width = 0;          // the parents: the open nodes of the last level
  size_t Led = 0;            // the parents of the first chunk, when the level before made it
  size_t TasksPerChunk = 0;
  size_t MostPerTask = 0;
  size_t InTurn = 1;         // chunks held at once
  size_t ChunkChildren = 0;  // children a chunk holds, about
  uint64_t ChildrenPerParent = 1;
  size_t PerTask = 0, PerChunk = 0, ChunkCount = 0;  // of the chunks after the led one

  // The parents of a chunk taken from the given parents.
  size_t ChunkParents(size_t parents) const {
    const size_t most = LeastTasksPerChunk * MostPerTask;
    return std::min(parents, std::clamp<size_t>(ChunkChildren / ChildrenPerParent, 1, most));
  }
  size_t PerTaskOf(size_t parents) const {
    return std::clamp<size_t>((parents + TasksPerChunk - 1) / TasksPerChunk, 1, MostPerTask);
  }
};

int16_t ReachTree::GenerateLevel(GraphFileWriter* graph, LinkFileWriter* links) {
  const int16_t nothingExpanded = HasOpenNodes() ? 0 : 1;
  const bool counted = Counted(graph, links);
  Chunk* lead = TakeLead(counted);
  BeginLevel();
  number_ = 0;
  if (pool_.Threads() > 1 && !walk_) walk_ = std::make_unique<BackgroundJob>();
  BackgroundJob* walk = pool_.Threads() > 1 ? walk_.get() : nullptr;
  const LevelPlan plan = PlanLevel(counted, lead, walk != nullptr);
  const WaitForWalk waitOnExit{walk};
  Chunk* nextLead = nullptr;
  if (!walk) {
    MakeChunksInOrder(plan, graph, links);
  } else {
    nextLead = MakeChunksInTurn(plan, lead, *walk, graph, links);
  }
  const size_t width = plan.Width;
  if (width != 0) childrenPerParent_ = std::max<uint64_t>(1, (nodes_ - levelStart_.back() + width - 1) / width);
  if (links) WriteLevelLinks(*links);
  lead_ = nextLead;
  leadLevel_ = Levels();
  FinishLevel();
  return nothingExpanded;
}

ReachTree::Chunk* ReachTree::TakeLead(bool counted) {
  // The first chunk of this level, when the level before expanded it.
  Chunk* lead = std::exchange(lead_, nullptr);
  if (lead && (leadLevel_ != Levels() || lead->ParentsFirstId != lastFirstId_ || !counted)) lead = nullptr;
  return lead;
}

ReachTree::LevelPlan ReachTree::PlanLevel(bool counted, const Chunk* lead, bool inTurn) const {
  LevelPlan plan;
  plan.Counted = counted;
  plan.Width = lastOpenCount_;
  plan.Led = lead ? lead->EndParent : 0;
  plan.TasksPerChunk = std::max(size_t(pool_.Threads()) * TasksPerThread, LeastTasksPerChunk);
  plan.MostPerTask = parentsPerTask_ != 0 ? parentsPerTask_ : ParentsPerTask;
  plan.InTurn = !inTurn ? 1 : counted ? 2 : chunks_.size();
  plan.ChunkChildren = (counted ? 2 * ChildrenInFlight : ChildrenInFlight) / plan.InTurn;
  plan.ChildrenPerParent = childrenPerParent_;
  plan.PerTask = plan.PerTaskOf(plan.ChunkParents(plan.Width - plan.Led));
  plan.PerChunk = plan.TasksPerChunk * plan.PerTask;
  plan.ChunkCount = (plan.Width - plan.Led + plan.PerChunk - 1) / plan.PerChunk;
  return plan;
}

ReachTree::Chunk& ReachTree::MakeChunk(const LevelPlan& plan, size_t first, size_t end, size_t perTask,
                                       uint32_t parentsFirstId) {
  Chunk& chunk = chunks_[chunksMade_++ % plan.InTurn];
  chunk.FirstParent = first;
  chunk.EndParent = end;
  chunk.PerTask = perTask;
  chunk.Tasks = (end - first + perTask - 1) / perTask;
  chunk.ParentsFirstId = parentsFirstId;
  chunk.Counted = plan.Counted;
  if (chunk.expansions.size() < chunk.Tasks) chunk.expansions.resize(chunk.Tasks);
  return chunk;
}

ReachTree::Chunk& ReachTree::ChunkAt(const LevelPlan& plan, size_t made) {
  const size_t first = plan.Led + made * plan.PerChunk;
  return MakeChunk(plan, first, std::min(plan.Width, first + plan.PerChunk), plan.PerTask, lastFirstId_);
}

// A counted level's markings are the next level's parents, in the order numbered: the first
// chunk of the next level is made of those numbered before the last chunk of this one, and
// expanded beside its lookups.
ReachTree::Chunk* ReachTree::LeadOfNextLevel(const LevelPlan& plan) {
  const size_t numbered = plain_.Count() - newFirstId_;
  if (!plan.Counted || numbered == 0) return nullptr;
  const size_t parents = plan.ChunkParents(numbered);
  return &MakeChunk(plan, 0, parents, plan.PerTaskOf(parents), newFirstId_);
}

void ReachTree::MakeChunksInOrder(const LevelPlan& plan, GraphFileWriter* graph, LinkFileWriter* links) {
  for (size_t made = 0; made < plan.ChunkCount; ++made) {
    Chunk& chunk = ChunkAt(plan, made);
    ExpandChunk(chunk);
    if (WidenFor(chunk)) ExpandChunk(chunk);
    FindPlainChildren(chunk, nullptr);
    ClassifyChunk(chunk, graph, links);
    CheckMemory();
  }
}

// Chunks in turn: one is classified while the next is looked up in the packed store and the
// one after it is expanded, in the same run of the pool (a counted chunk is counted before the
// next run, and its buffers take the chunk after the next). Returns the first chunk of the
// next level when it was expanded here.
ReachTree::Chunk* ReachTree::MakeChunksInTurn(const LevelPlan& plan, Chunk* lead, BackgroundJob& walk,
                                              GraphFileWriter* graph, LinkFileWriter* links) {
  Chunk* nextLead = nullptr;
  size_t made = 0;
  Chunk* next = lead;
  if (!next && plan.ChunkCount != 0) {
    next = &ChunkAt(plan, made++);
    ExpandChunk(*next);
  }
  if (next && WidenFor(*next)) ExpandChunk(*next);
  while (next) {
    Chunk& chunk = *next;
    next = made < plan.ChunkCount ? &ChunkAt(plan, made++) : (nextLead = LeadOfNextLevel(plan));
    FindPlainChildren(chunk, next);
    if (next && WidenFor(*next)) ExpandChunk(*next);
    walk.Wait();  // what the classification threw is thrown here
    CheckMemory();
    if (plan.Counted) {
      CountChunk(chunk);  // a few sums: no thread is woken for them
    } else {
      ReserveFor(chunk);
      walk.Start([this, &chunk, graph, links] { ClassifyChunk(chunk, graph, links); });
    }
    if (next == nextLead) next = nullptr;
  }
  walk.Wait();
  CheckMemory();
  return nextLead;
}

void ReachTree::WriteLevelLinks(LinkFileWriter& links) {
  std::stable_sort(links_.begin(), links_.end(),
                   [](const LinkRecord& a, const LinkRecord& b) { return a.ExistingLevel < b.ExistingLevel; });
  for (const LinkRecord& link : links_) links.Write(link);
  links_.clear();
}

void ReachTree::ExpandChunk(Chunk& chunk) {
  pool_.Run(chunk.Tasks, [&](size_t task) { ExpandTask(chunk, task); });
}

void ReachTree::ExpandTask(Chunk& chunk, size_t task) const {
  const size_t first = chunk.FirstParent + task * chunk.PerTask;
  Expansion& x = chunk.expansions[task];
  Expand(chunk.ParentsFirstId, first, std::min(chunk.EndParent, first + chunk.PerTask), chunk.Counted, x);
  ShareEqualRows(x, plain_.Layout().RowBytes(), chunk.Counted);
  // The lookups on many threads take the children shard by shard: they are grouped here, where
  // they were just written.
  if (pool_.Threads() > 1) plain_.GroupByShard(PlainChildren(x), x.groups);
}

// Children of a run of parents often meet again (two transitions fired in either order): the
// index looks each such marking up once. Only children that may be inserted share a row, so
// that every marking is numbered where its first child that may be inserted stands.
void ReachTree::ShareEqualRows(Expansion& x, size_t rowBytes, bool counted) {
  const size_t n = x.plainHashes.size();
  if (!counted) x.plainSlot.resize(n);
  size_t capacity = 16;
  while (capacity < 2 * n) capacity *= 2;
  // Slots in plainRows, by hash: one table a thread, which stays in its cache.
  thread_local std::vector<uint32_t> rowTable;
  rowTable.assign(capacity, None);
  const size_t mask = capacity - 1;
  size_t kept = 0;
  for (size_t i = 0; i < n; ++i) {
    const uint64_t hash = x.plainHashes[i];
    const uint8_t* row = x.plainRows.data() + i * rowBytes;
    if (x.mayInsert[i]) {
      size_t at = size_t(hash ^ (hash >> 29)) & mask;
      for (; rowTable[at] != None; at = (at + 1) & mask) {
        const uint32_t other = rowTable[at];
        if (x.plainHashes[other] == hash && x.mayInsert[other] &&
            std::memcmp(x.plainRows.data() + size_t(other) * rowBytes, row, rowBytes) == 0)
          break;
      }
      if (rowTable[at] != None) {
        if (!counted) x.plainSlot[i] = rowTable[at];
        continue;
      }
      rowTable[at] = static_cast<uint32_t>(kept);
    }
    // Kept rows move down in place, in their order.
    if (kept != i) {
      std::memmove(x.plainRows.data() + kept * rowBytes, row, rowBytes);
      x.plainHashes[kept] = hash;
      x.mayInsert[kept] = x.mayInsert[i];
    }
    if (!counted) x.plainSlot[i] = static_cast<uint32_t>(kept);
    ++kept;
  }
  x.plainRows.resize(kept * rowBytes + PackedLayout::Padding);
  x.plainHashes.resize(kept);
  x.mayInsert.resize(kept);
}

bool ReachTree::WidenFor(const Chunk& chunk) {
  PackedLayout wider = plain_.Layout();
  bool widen = false;
  const size_t stride = size_t(placeCount_) + 1;
  for (size_t t = 0; t < chunk.Tasks; ++t) {
    const std::vector<int16_t>& rows = chunk.expansions[t].tooWide;
    for (size_t at = 0; at < rows.size(); at += stride) {
      if (wider.FitsAll(rows.data() + at)) continue;
      wider = wider.Widened(rows.data() + at);
      widen = true;
    }
  }
  if (widen) plain_.Widen(wider, pool_);
  return widen;
}

PackedMarkings::PackedBatch ReachTree::PlainChildren(const Expansion& x) {
  // Without coverings every child may be inserted, and the lookups need not read the flags
  // another thread wrote.
  const uint8_t* mayInsert = x.coverings.empty() ? nullptr : x.mayInsert.data();
  return {x.plainRows.data(), x.plainHashes.data(), mayInsert, x.plainHashes.size()};
}

void ReachTree::FindPlainChildren(Chunk& chunk, Chunk* next) {
  chunk.layout = plain_.Layout();
  const size_t tasks = chunk.Tasks;
  chunk.firstPlainChild.resize(tasks + 1);
  chunk.firstPlainChild[0] = 0;
  chunk.parts.clear();
  for (size_t t = 0; t < tasks; ++t) {
    const Expansion& x = chunk.expansions[t];
    chunk.firstPlainChild[t + 1] = chunk.firstPlainChild[t] + x.plainHashes.size();
    chunk.parts.push_back({PlainChildren(x), pool_.Threads() > 1 ? &x.groups : nullptr});
  }
  // A counted chunk needs no ids: only how many markings are new.
  chunk.ids.resize(chunk.Counted ? 0 : chunk.firstPlainChild[tasks]);
  // The next chunk is expanded beside the lookups: it reads only earlier levels and the rows
  // held before the batch, which the batch leaves where they are.
  const std::function<void(size_t)> expandNext = [this, next](size_t task) { ExpandTask(*next, task); };
  const PackedMarkings::SideWork side{next ? next->Tasks : 0, &expandNext};
  const size_t before = plain_.Count();
  plain_.FindOrInsertParts(chunk.parts, chunk.Counted ? nullptr : chunk.ids.data(), pool_, side);
  chunk.NewMarkings = plain_.Count() - before;
}

bool ReachTree::Counted(const GraphFileWriter* graph, const LinkFileWriter* links) const {
  return noneGreater_ && !graph && !links && !keepPositions_;
}

void ReachTree::ClassifyChunk(const Chunk& chunk, GraphFileWriter* graph, LinkFileWriter* links) {
  if (chunk.Counted) {
    CountChunk(chunk);
    return;
  }
  for (size_t task = 0; task < chunk.Tasks; ++task) Classify(chunk, task, graph, links);
}

// Where no child can cover an ancestor and no node is written or kept, the walk only counts:
// every marking new in the chunk's batch is first met by one child (ANCESTOR, and open), each
// other child meets a marking met before (EXIST), and each parent without children HANGS.
void ReachTree::CountChunk(const Chunk& chunk) {
  const size_t stride = size_t(placeCount_) + 1;
  uint64_t children = 0, hangs = 0;
  for (size_t task = 0; task < chunk.Tasks; ++task) {
    children += chunk.expansions[task].childCount;
    hangs += chunk.expansions[task].hangsRows.size() / stride;
  }
  const uint64_t first = chunk.NewMarkings;
  counts_[static_cast<size_t>(NodeCondition::Ancestor)] += first;
  counts_[static_cast<size_t>(NodeCondition::Exist)] += children - first;
  counts_[static_cast<size_t>(NodeCondition::Hangs)] += hangs;
  plainSeen_ += first;
  newOpenCount_ += first;
  nodes_ += children + hangs;
  number_ += children + hangs;
}

void ReachTree::ReserveFor(const Chunk& chunk) {
  size_t most = 0;
  for (size_t t = 0; t < chunk.Tasks; ++t) most += chunk.expansions[t].MostNodes();
  open_.ReserveMore(most);
  transition_.ReserveMore(most);
  leastGap_.ReserveMore(most);
  detached_.ReserveMore(most);
  omega_.ReserveMore(most);
}

void ReachTree::CheckMemory() const {
  if (memoryLimit_ != 0 && MemoryBytes() > memoryLimit_) throw LimitReached{LimitReached::Kind::Memory};
}

}  // namespace zandorim
