#pragma once
// Mdd: the node store of multi-valued decision diagrams over variables at levels 1..Levels
// (Levels is the top). A node at level k has a child for each value of its variable: the
// node at level k-1 for the rest of the variables, or Empty. The diagrams are quasi-reduced:
// every path from a node at level k to One passes through every level below k, so the number
// of paths is the number of elements and counting needs no scaling. A node's width (its
// number of child slots) is as large as its highest value with a non-empty child: variables
// have no fixed domain and grow as new values are met.
//
// Nodes are unique: the unique table maps (level, children) to the one node with them, so two
// equal sets are the same id, and set operations are cached by id. Ids stay valid until a
// collection frees the node.
//
// Collection is mark and sweep. The live nodes are those reachable from the protected ids
// (Protect/Unprotect, counted) and from the vectors and ids pinned by the operation running
// now (Pin, in stack order). It runs only at a safe point (CollectIfDue), where every node an
// operation still needs is pinned. Collecting is rare (CollectIfDue says when); the operation caches drop, right then, every entry that names a
// freed node (OnCollect), and keep the rest: a freed id may be given to a new node at once.
//
// Time: a deadline, where one is set, is looked at as nodes are made and at safe points;
// passing it throws MddTimeUp the same way.
//
// Memory: the nodes, their children and the unique table together stay within the limit
// given; a node that would pass it throws MddMemoryExhausted, which the engine's edge turns
// into a failure (the exceptions of the package: they must unwind a deep recursion).

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <unordered_map>
#include <vector>

#include "base/Deadline.h"

namespace zandorim {

using MddId = uint32_t;
inline constexpr MddId MddEmpty = 0;  // the empty set, at every level
inline constexpr MddId MddOne = 1;    // level 0: the set holding the empty tuple

class MddMemoryExhausted : public std::exception {
 public:
  const char* what() const noexcept override { return "the decision diagram does not fit in the memory limit"; }
};

// Thrown when the nodes made pass the budget set (SetNodeBudget): a try that is taking too
// long gives way to another.
class MddBudgetExhausted : public std::exception {
 public:
  const char* what() const noexcept override { return "the decision diagram made more nodes than its budget"; }
};

// Thrown when the deadline set (SetDeadline) passes while nodes are made: the work stops and
// gives no answer.
class MddTimeUp : public std::exception {
 public:
  const char* what() const noexcept override { return "the time limit was reached"; }
};

class Mdd {
 public:
  // memoryLimit in bytes for the nodes and the unique table; 0: no limit.
  Mdd(int levels, size_t memoryLimit);

  int Levels() const { return levels_; }
  int LevelOf(MddId id) const { return int(nodes_[id].Level); }
  size_t Width(MddId id) const { return nodes_[id].Children.size(); }
  MddId Child(MddId id, size_t value) const {
    const std::vector<MddId>& c = nodes_[id].Children;
    return value < c.size() ? c[value] : MddEmpty;
  }
  // The node at level (>= 1) with these children (at level - 1); Empty when all are Empty.
  MddId Make(int level, std::vector<MddId> children);

  void Protect(MddId id);
  void Unprotect(MddId id);

  // Keeps a vector's ids (and one id) alive while an operation works on them.
  class Pin {
   public:
    Pin(Mdd& mdd, const std::vector<MddId>& ids) : mdd_(mdd) { mdd_.pinnedVectors_.push_back(&ids); }
    ~Pin() { mdd_.pinnedVectors_.pop_back(); }
    Pin(const Pin&) = delete;
    Pin& operator=(const Pin&) = delete;

   private:
    Mdd& mdd_;
  };

  // A safe point: collects when the nodes made since the last collection call for it.
  void CollectIfDue();
  void Collect();
  // Collect at every safe point that has made this many nodes (tests: many collections).
  void SetCollectionInterval(size_t nodes) { collectionInterval_ = nodes; }
  // Throw MddBudgetExhausted once this many nodes were made in all; 0: no budget.
  void SetNodeBudget(size_t nodes) { budget_ = nodes; }
  // Throw MddTimeUp from the first node made after this moment (looked at every few thousand,
  // and at the next node made after a new deadline).
  // For work that makes no nodes (counting): throws MddTimeUp once the deadline has passed.
  void ThrowIfPastDeadline() const {
    if (deadline_.Passed()) throw MddTimeUp();
  }
  void SetDeadline(const Deadline& deadline) {
    deadline_ = deadline;
    sinceClockLook_ = ClockLookInterval - 1;
  }

  // Runs after every collection, before any new node is made.
  void OnCollect(std::function<void()> sweep) { sweepers_.push_back(std::move(sweep)); }
  bool IsFree(MddId id) const { return nodes_[id].Free; }

  uint64_t Epoch() const { return epoch_; }
  size_t LiveNodes() const { return live_; }
  size_t PeakNodes() const { return peak_; }
  size_t Collections() const { return size_t(epoch_); }
  size_t Bytes() const;
  size_t MemoryLimit() const { return memoryLimit_; }

 private:
  static constexpr size_t FirstCollection = size_t(1) << 23;  // live nodes, without a limit
  static constexpr uint32_t ClockLookInterval = 4096;          // nodes made between looks at the clock

  struct Node {
    uint32_t Level = 0;
    uint32_t Next = 0;  // the next node of its unique-table bucket, or of the free list
    bool Marked = false;
    bool Free = false;
    std::vector<MddId> Children;
  };

  static uint64_t HashOf(uint32_t level, const std::vector<MddId>& children);
  MddId Allocate(uint32_t level, std::vector<MddId> children);
  void GrowTable();
  void Mark();
  void Sweep();

  int levels_;
  size_t memoryLimit_;
  std::vector<Node> nodes_;
  std::vector<MddId> buckets_;  // heads of chains; 0 ends a chain (id 0 is never in the table)
  MddId freeList_ = 0;
  size_t live_ = 0;
  size_t peak_ = 0;
  size_t childBytes_ = 0;
  size_t madeSinceCollection_ = 0;
  size_t made_ = 0;
  size_t budget_ = 0;
  Deadline deadline_;
  uint32_t sinceClockLook_ = 0;
  size_t collectionInterval_ = 0;  // 0: grow with the live nodes
  size_t nextCollection_ = FirstCollection;
  uint64_t epoch_ = 0;
  std::unordered_map<MddId, uint32_t> protected_;  // id, count
  std::vector<const std::vector<MddId>*> pinnedVectors_;
  std::vector<std::function<void()>> sweepers_;
};

}  // namespace zandorim
