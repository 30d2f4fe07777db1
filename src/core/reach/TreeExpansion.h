#pragma once
// The work of one task of a level's expansion: the children of a run of open nodes of the last
// level, their markings and hashes, and the oldest ancestor each covers. Tasks make it on the
// pool (ReachTreeExpansion.cpp); the tree then classifies it in walk order (ReachTree.cpp).

#include <cstdint>
#include <vector>

#include "reach/ReachTree.h"

namespace zandorim {

inline int32_t SumOf(const int16_t* m, int placeCount) {
  int32_t sum = 0;
  for (int k = 1; k <= placeCount; ++k) sum += m[k];
  return sum;
}

inline uint32_t SupportOf(const int16_t* m, int placeCount, bool countOmega) {
  uint32_t support = 0;
  for (int k = 1; k <= placeCount; ++k) {
    if (m[k] > 0 || (countOmega && m[k] == Omega)) support |= uint32_t(1) << (k & 31);
  }
  return support;
}

struct ReachTree::Expansion {
  enum class State : uint8_t { Plain, Omega };
  struct Parent {
    uint32_t FirstChild = 0;  // with no children: its marking's index in hangsRows
    uint32_t Children = 0;
    uint32_t FirstRow = 0;  // of its first child in plainRows or omegaRows, as it holds ω or not
    int32_t Least = 0;      // a lower bound of the least sum on its chain
    State Kind = State::Plain;
  };
  // The children of a parent lie in its kind's rows one after the other.
  struct Child {
    int32_t Sum;
    int16_t Transition;
  };
  // A child that covers an ancestor, in the order of the children.
  struct Covering {
    uint32_t Child;
    uint32_t Covered;  // the oldest ancestor (open node) it covers
    uint32_t Widened;  // its marking with ω where it is greater, in widenedRows
  };
  struct ChainEntry {
    uint32_t Open;
    int32_t Sum;
    uint32_t Support;  // bit k % 32 for every place k holding tokens
    size_t Row;        // in chainRows
  };

  void Clear() {
    parents.clear();
    children.clear();
    childCount = 0;
    plainRows.clear();
    omegaRows.clear();
    widenedRows.clear();
    plainHashes.clear();
    omegaHashes.clear();
    mayInsert.clear();
    tooWide.clear();
    hangsRows.clear();
    coverings.clear();
    plainSlot.clear();
  }
  // The nodes the classification of this expansion adds at most.
  size_t MostNodes() const { return childCount + hangsRows.size(); }
  size_t MemoryBytes() const {
    return parents.capacity() * sizeof(Parent) + children.capacity() * sizeof(Child) +
           plainRows.capacity() +
           (omegaRows.capacity() + widenedRows.capacity() + ancestorRow.capacity() + chainRows.capacity() +
            parentRow.capacity() +
            childRow.capacity() + tooWide.capacity() + hangsRows.capacity()) *
               sizeof(int16_t) +
           (plainHashes.capacity() + omegaHashes.capacity()) * sizeof(uint64_t) + mayInsert.capacity() +
           greater.capacity() + childPacked.capacity() + chain.capacity() * sizeof(ChainEntry) +
           coverings.capacity() * sizeof(Covering) +
           plainSlot.capacity() * sizeof(uint32_t) + groups.MemoryBytes();
  }

  std::vector<Parent> parents;  // one for each open node of the run of the last level
  // On a counted level only their number is kept.
  std::vector<Child> children;
  uint32_t childCount = 0;
  std::vector<Covering> coverings;
  std::vector<uint8_t> plainRows;  // packed, as the index holds them
  std::vector<int16_t> omegaRows, widenedRows;
  std::vector<int16_t> tooWide;  // plain children whose counts the packed layout cannot hold
  std::vector<int16_t> hangsRows;  // the markings of the parents without children
  std::vector<uint64_t> plainHashes, omegaHashes;
  std::vector<uint8_t> mayInsert;  // of the plain children: those that cover no ancestor
  // Of each plain child, where its row stands in plainRows once equal rows of children that
  // may be inserted are held once (ShareEqualRows); none on a counted level.
  std::vector<uint32_t> plainSlot;
  PackedMarkings::ShardGroups groups;  // of the plain children, on more threads than one
  // Scratch of the thread.
  std::vector<int16_t> parentRow, childRow, ancestorRow, chainRows;
  std::vector<uint8_t> childPacked;  // a plain child's packed row being made
  std::vector<ChainEntry> chain;
  std::vector<uint8_t> greater;
  // The enabling index's, left out of MemoryBytes: a few bytes a place and a transition.
  std::vector<int32_t> marked;
  std::vector<uint64_t> candidates;
  std::vector<int16_t> enabled;  // of the parent being expanded
};

// A chunk of parents of the level being made, from its expansion to its classification. On
// more threads than one there are three: one is classified while the plain children of the
// next are looked up and the one after it is expanded (two on a counted level, which is
// counted at once).
struct ReachTree::Chunk {
  size_t MemoryBytes() const {
    size_t bytes = firstPlainChild.capacity() * sizeof(size_t) + parts.capacity() * sizeof(PackedMarkings::Part) +
                   ids.capacity() * sizeof(uint32_t);
    for (const Expansion& x : expansions) bytes += x.MemoryBytes();
    return bytes;
  }

  size_t FirstParent = 0;  // its first parent's index in its parents' level
  size_t EndParent = 0;    // and the index after its last
  size_t PerTask = 0;      // parents an expansion holds
  size_t Tasks = 0;        // expansions it has
  // With noneGreater_, the id of the first marking of its parents' level: a chunk of the next
  // level may be expanded before that level is the last one.
  uint32_t ParentsFirstId = 0;
  bool Counted = false;  // its level is counted: its children are not classified one by one
  std::vector<Expansion> expansions;
  PackedLayout layout;  // that packed its rows
  // The plain children of the chunk, all its expansions' one after the other.
  std::vector<size_t> firstPlainChild;  // of each expansion
  std::vector<PackedMarkings::Part> parts;  // one for each expansion
  std::vector<uint32_t> ids;
  size_t NewMarkings = 0;  // that the lookup of its plain children inserted
};

}  // namespace zandorim
