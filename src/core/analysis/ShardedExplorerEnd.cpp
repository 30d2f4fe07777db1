// The end of a distributed exploration: the figures over every rank, and the path to the first
// dead marking, climbed back owner by owner.

#include "analysis/ShardedExplorer.h"

#include <algorithm>
#include <cstring>

#include "reach/ReachNode.h"

namespace zandorim {

// The figures over every rank, and the first dead marking's path; false when the transport
// failed.
bool ShardedExplorer::Finish(ShardedFigures& figures) {
  figures.OwnMarkings = store_->Count();
  figures.BytesSent = bytesSent_;
  figures.Rounds = rounds_;
  figures.MemoryBytes = MemoryInUse();
  figures.Levels = level_;
  if (stopped_) {
    // Which rank met it first: the least one (the largest of Ranks - rank).
    uint64_t v[4] = {overMemory_ ? uint64_t(exchange_.Ranks() - exchange_.Rank()) : 0,
                     tooMany_ ? uint64_t(exchange_.Ranks() - exchange_.Rank()) : 0,
                     outside_ ? uint64_t(exchange_.Ranks() - exchange_.Rank()) : 0,
                     nearCap_ ? uint64_t(exchange_.Ranks() - exchange_.Rank()) : 0};
    if (const Result<> m = exchange_.Max(v); !m) return Fail(m);
    const int which = v[0] != 0 ? 0 : v[1] != 0 ? 1 : v[2] != 0 ? 2 : 3;
    constexpr ShardedEnd ends[] = {ShardedEnd::MemoryLimit, ShardedEnd::TooManyMarkings, ShardedEnd::OutsideLayout,
                                   ShardedEnd::TokenCap};
    figures.End = ends[which];
    figures.FailedRank = exchange_.Ranks() - int(v[which]);
    return true;
  }
  uint64_t totals[3] = {store_->Count(), edges_, deadlocks_};
  if (const Result<> s = exchange_.Sum(totals); !s) return Fail(s);
  figures.Markings = totals[0];
  figures.Edges = totals[1];
  figures.Deadlocks = totals[2];
  std::vector<uint64_t> most(size_t(placeCount_) + 2, 0);
  for (int p = 1; p <= placeCount_; ++p) most[size_t(p)] = uint64_t(std::max<int16_t>(largest_[size_t(p)], 0));
  most.back() = uint64_t(std::max(largestSum_, 0));
  if (const Result<> m = exchange_.Max(most); !m) return Fail(m);
  figures.Largest.assign(size_t(placeCount_) + 1, 0);
  for (int p = 1; p <= placeCount_; ++p) {
    figures.Largest[size_t(p)] = int16_t(most[size_t(p)]);
    if (largestGain_ > 0 && figures.Largest[size_t(p)] > MaxTokens - largestGain_) figures.NearTokenCap = true;
  }
  figures.LargestSum = int32_t(most.back());
  if (options_.KeepPaths && figures.Deadlocks > 0) return FindDeadlockPath(figures);
  return true;
}

// The dead marking of least level, then least hash; its path is climbed back owner by owner,
// each firing its marking's first transition backwards and handing the parent on to all.
bool ShardedExplorer::FindDeadlockPath(ShardedFigures& figures) {
  uint64_t least[1] = {deadLevel_ == UINT64_MAX ? 0 : UINT64_MAX - deadLevel_};
  if (const Result<> m = exchange_.Max(least); !m) return Fail(m);
  const uint64_t level = UINT64_MAX - least[0];
  uint64_t hash[1] = {deadLevel_ == level ? UINT64_MAX - deadHash_ : 0};
  if (const Result<> m = exchange_.Max(hash); !m) return Fail(m);
  std::vector<int16_t> m(size_t(placeCount_) + 1, 0);
  std::vector<uint8_t> bytes;
  const auto send = [&](int holder, const int16_t* values, size_t count) -> Result<> {
    bytes.clear();
    if (exchange_.Rank() == holder)
      for (size_t i = 0; i < count; ++i) {
        bytes.push_back(uint8_t(uint16_t(values[i]) & 0xFF));
        bytes.push_back(uint8_t(uint16_t(values[i]) >> 8));
      }
    return exchange_.Broadcast(bytes, holder);
  };
  const auto received = [&](size_t i) { return int16_t(uint16_t(bytes[2 * i] | bytes[2 * i + 1] << 8)); };
  int holder = OwnerOf(UINT64_MAX - hash[0]);
  if (exchange_.Rank() == holder) store_->Decode(deadId_, m.data());
  if (const Result<> sent = send(holder, m.data() + 1, size_t(placeCount_)); !sent) return Fail(sent);
  for (int p = 1; p <= placeCount_; ++p) m[size_t(p)] = received(size_t(p) - 1);
  figures.DeadlockMarking = m;
  std::vector<int> path;
  for (uint64_t step = 0; step < level; ++step) {
    const uint64_t h = KeyOfMarking(m.data());
    holder = OwnerOf(h);
    int16_t t = -1;
    if (exchange_.Rank() == holder) {
      const uint32_t id = store_->Find(m.data(), h);
      t = id == PackedMarkings::None ? int16_t(-1) : int16_t(firstTransition_[id]);
    }
    if (const Result<> sent = send(holder, &t, 1); !sent) return Fail(sent);
    t = received(0);
    if (t <= 0 || t > compiled_.TransitionCount()) break;  // 0: the initial marking
    path.push_back(t);
    for (const PlaceChange& c : compiled_.Changes(t)) m[size_t(c.Place)] = int16_t(m[size_t(c.Place)] - c.Delta());
  }
  figures.DeadlockPath.assign(path.rbegin(), path.rend());
  return true;
}

}  // namespace zandorim
