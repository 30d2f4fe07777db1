#pragma once
// ShardedExplorer: the reachable markings of a net explored breadth first by several ranks
// at once (processes, over a ShardExchange), each owning the markings whose hash picks it and
// holding only those in its store.
//
// The exploration is level-synchronous. A level is taken in rounds: in a round every rank
// expands at most so many of the markings it owns on the level (on its threads), so that the
// successors it sends stay within RoundBytes, and sends each successor to its owner in one
// all-to-all; the owner looks the successors up in its store, where duplicates from every
// rank meet, and numbers the new ones, which make its share of the next level. A sum over the
// ranks ends each round: the markings of the level some rank has still to expand, the new
// ones so far, and whether a rank is past its memory limit. The exploration ends after the
// first level that adds no marking anywhere.
//
// Where the net's P-semiflows weigh every place, a successor travels as its packed row in the
// store's layout (and, where paths are kept, the transition that made it, 2 bytes): every rank
// sizes that layout alike from the semiflows before the start, and no field ever widens.
// Elsewhere the layouts of the ranks' stores widen each on its own as counts are met, so a
// successor travels as its counts, each in the bytes (1 or 2) that the largest count its
// sender can make in the round needs; what a rank sends another in a round starts with a
// header of its size and that width. Its owner is then picked from a hash of the counts. As
// such a net may be unbounded, a count coming near MaxTokens stops every rank (TokenCap).
//
// Every figure is that of exploring on one process: the markings, the edges (one for each
// enabled transition of each marking), the dead markings, the levels, the largest counts and
// token sum. With KeepPaths each marking keeps the least transition that first led to it from
// the level before, so that its first parent is found again by firing it backwards; the dead
// marking reported is the one of least level, then least hash, and its path is a shortest
// firing sequence, the same for any number of ranks or threads.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analysis/ShardExchange.h"
#include "base/WorkerPool.h"
#include "net/NetStructure.h"
#include "reach/CompiledNet.h"
#include "reach/EnablingIndex.h"
#include "reach/PackedMarkings.h"

namespace zandorim {

struct ShardedOptions {
  int Threads = 1;                     // on each rank
  size_t MemoryLimit = 0;              // bytes on each rank; 0: no limit
  bool KeepPaths = false;              // for the path to a dead marking
  size_t RoundBytes = size_t(8) << 20;  // the most a rank sends in one round, to all others
};

enum class ShardedEnd : int8_t {
  Complete,
  MemoryLimit,      // a rank passed its memory limit or could not allocate
  TooManyMarkings,  // a rank's store numbers its markings in 32 bits
  OutsideLayout,    // a count outside what the semiflows allow: they were wrong
  TokenCap,         // a count came near MaxTokens, where the cap may refuse firings
  ExchangeFailed,   // the transport failed: a rank is gone or does not answer
};

struct ShardedFigures {
  ShardedEnd End = ShardedEnd::Complete;
  std::string Problem;   // ExchangeFailed: the transport's words
  int FailedRank = -1;   // MemoryLimit, TooManyMarkings, OutsideLayout, TokenCap: the least rank it met
  int Levels = 0;        // the levels holding markings (the initial marking's is 1)
  uint64_t Markings = 0, Edges = 0, Deadlocks = 0;
  std::vector<int16_t> Largest;  // per place 1..P
  int32_t LargestSum = 0;
  bool NearTokenCap = false;  // a count came so near MaxTokens that the cap may have refused a firing
  // With KeepPaths and a dead marking: the transitions from the initial marking to it, and it.
  std::vector<int> DeadlockPath;
  std::vector<int16_t> DeadlockMarking;
  // This rank's own figures.
  uint64_t OwnMarkings = 0;
  uint64_t BytesSent = 0;  // to the other ranks
  uint64_t Rounds = 0;
  size_t MemoryBytes = 0;  // of its store at the end
};

// The levels the reachability tree of the same net has (ReachBuild's Levels): below the last
// markings a level of leaves (EXIST and HANGS nodes), and the empty level after it, the last
// one the tree makes.
inline int ReachTreeLevels(const ShardedFigures& figures) { return figures.Levels + 2; }

class ShardedExplorer {
 public:
  // Why the net cannot be explored this way, or empty: more places than a marking holds, or ω
  // in the initial marking.
  static std::string Refusal(const NetStructure& net);
  // Why the figures of the net's reachability tree may differ from the graph's, or empty: a
  // place the structure does not bound may need ω in the tree, which no rank can decide alone.
  static std::string TreeRefusal(const NetStructure& net);

  // The net must outlive the explorer; Refusal(net) must be empty.
  ShardedExplorer(const NetStructure& net, ShardExchange& exchange, ShardedOptions options);
  ~ShardedExplorer();
  ShardedExplorer(const ShardedExplorer&) = delete;
  ShardedExplorer& operator=(const ShardedExplorer&) = delete;

  // Every rank calls it together; every rank returns the same figures but its own.
  ShardedFigures Run();

  // The rank that owns a marking of this hash.
  int OwnerOf(uint64_t hash) const;

 private:
  struct Task;
  struct RoundState;
  // One round: a run of the level's markings expanded and sent, what came in taken; false
  // when the transport failed.
  bool RunRound(uint32_t& next, uint32_t levelEnd, RoundState& round);
  void Expand(uint32_t first, uint32_t last, RoundState& round);
  void ExpandOne(uint32_t id, Task& task, std::vector<int16_t>& m, std::vector<uint8_t>& row) const;
  void ExpandCounts(uint32_t id, Task& task, std::vector<int16_t>& m, std::vector<uint8_t>& record) const;
  void TakeIn(std::vector<uint8_t>& incoming, uint32_t nextLevel);
  void TakeInCounts(const std::vector<uint8_t>& incoming, uint32_t nextLevel);
  // Counts on the wire: the received records decoded into counts_; their number.
  size_t DecodeCounts(const std::vector<uint8_t>& incoming);
  void TakeIds(size_t n, uint32_t nextLevel, uint32_t before);
  // The key a marking's owner and store shard come from.
  uint64_t KeyOfMarking(const int16_t* m) const;
  size_t CountRecordBytes(size_t width) const { return width * size_t(placeCount_) + (options_.KeepPaths ? 2 : 0); }
  void TakeNewMarkings(uint32_t from);
  bool Finish(ShardedFigures& figures);
  bool FindDeadlockPath(ShardedFigures& figures);
  bool Fail(const Result<>& outcome);
  size_t MemoryInUse() const;

  const NetStructure& net_;
  ShardExchange& exchange_;
  ShardedOptions options_;
  CompiledNet compiled_;
  EnablingIndex enabling_;
  int placeCount_;
  std::vector<int16_t> initial_;
  std::unique_ptr<PackedMarkings> store_;
  bool packedRows_ = true;  // successors travel as packed rows (else as counts)
  size_t countWidth_ = 1;   // counts on the wire: the bytes of a count this round
  WorkerPool pool_;
  uint64_t ranks_;  // the exchange's, asked once
  size_t recordBytes_ = 0;
  size_t parentsPerRound_ = 1;
  int32_t largestGain_ = 0;
  std::vector<uint16_t> firstTransition_;  // KeepPaths: per local marking; 0 for the initial one
  uint64_t edges_ = 0, deadlocks_ = 0, bytesSent_ = 0, rounds_ = 0;
  // The dead marking of least level, then hash, on this rank.
  uint64_t deadLevel_ = UINT64_MAX, deadHash_ = UINT64_MAX;
  uint32_t deadId_ = PackedMarkings::None;
  int level_ = 0;
  std::vector<int16_t> largest_;
  int32_t largestSum_ = 0;
  bool overMemory_ = false, tooMany_ = false, outside_ = false, nearCap_ = false;
  bool stopped_ = false;  // some rank met one of them: every rank knows it from the round's sum
  std::string problem_;
  // Incoming successors: their rows apart from their transitions (KeepPaths; or their counts,
  // place 0 unused), keys, ids.
  std::vector<uint8_t> rows_;
  std::vector<int16_t> counts_;
  std::vector<uint64_t> hashes_, rowHashes_;
  std::vector<PackedMarkings::ShardGroups> groups_;
  std::vector<uint32_t> ids_;
  std::vector<uint16_t> transitions_;
};

}  // namespace zandorim
