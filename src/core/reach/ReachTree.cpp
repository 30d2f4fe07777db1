#include "reach/ReachTree.h"

#include <algorithm>
#include <cstring>

ReachTree::ReachTree(const CompiledNet& net)
    : net_(net),
      placeCount_(net.PlaceCount()),
      index_(net.PlaceCount()),
      childRows_((size_t(net.TransitionCount()) + 1) * (size_t(net.PlaceCount()) + 1)),
      widened_(size_t(net.PlaceCount()) + 1),
      children_(size_t(net.TransitionCount())),
      greater_(size_t(net.PlaceCount()) + 1) {}

int32_t ReachTree::SumOf(const int16_t* m) const {
  int32_t sum = 0;
  for (int k = 1; k <= placeCount_; ++k) sum += m[k];
  return sum;
}

uint32_t ReachTree::SupportOf(const int16_t* m, bool countOmega) const {
  uint32_t support = 0;
  for (int k = 1; k <= placeCount_; ++k) {
    if (m[k] > 0 || (countOmega && m[k] == Omega)) support |= uint32_t(1) << (k & 31);
  }
  return support;
}

void ReachTree::AddOpen(uint32_t parent, uint32_t markingId, uint32_t position, const int16_t* m, int32_t sum) {
  const int32_t least = parent == None ? sum : std::min(sum, open_[parent].LeastSum);
  open_.push_back({parent, markingId, position, sum, least, SupportOf(m, false)});
}

void ReachTree::Start(const int16_t* initialMarking, GraphFileWriter* graph) {
  int16_t* m = widened_.data();
  std::copy(initialMarking + 1, initialMarking + 1 + placeCount_, m + 1);
  levelStart_.push_back(0);
  number_ = 1;
  const uint32_t id = index_.Insert(m, index_.Hash(m), 0);
  AddOpen(None, id, 0, m, SumOf(m));
  lastLevel_.assign(1, 0);
  nodes_ = 1;
  ++counts_[static_cast<size_t>(NodeCondition::Ancestor)];
  if (graph) GraphFileWriter::PutRecord(graph->NextRecord(), 0, NodeCondition::Ancestor, 0, 1, 1, m, placeCount_);
}

void ReachTree::AddLoadedLevel(const std::vector<LoadedNode>& nodes, const std::vector<int16_t>& markings) {
  levelStart_.push_back(nodes_);
  newLevel_.clear();
  const size_t stride = size_t(placeCount_) + 1;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const int16_t* m = markings.data() + i * stride;
    const uint64_t hash = index_.Hash(m);
    uint32_t id = index_.Find(m, hash);
    if (id == MarkingIndex::None) {
      id = index_.Insert(m, hash, nodes_);
    } else {
      index_.AddPosition(id, nodes_);
    }
    uint32_t open = None;
    if (IsOpen(nodes[i].Condition)) {
      open = static_cast<uint32_t>(open_.size());
      AddOpen(levelStart_.size() > 1 ? lastLevel_[nodes[i].Parent] : None, id, nodes_, m, SumOf(m));
    }
    newLevel_.push_back(open);
    ++counts_[static_cast<size_t>(nodes[i].Condition)];
    ++nodes_;
  }
  lastLevel_.swap(newLevel_);
}

uint64_t ReachTree::NextLevelSize() const {
  uint64_t size = 0;
  for (const uint32_t open : lastLevel_) {
    if (open == None) continue;
    const int16_t* row = index_.Row(open_[open].MarkingId);
    uint64_t enabled = 0;
    for (int t = 1; t <= net_.TransitionCount(); ++t) enabled += net_.IsEnabled(row, t) ? 1 : 0;
    size += std::max<uint64_t>(enabled, 1);
  }
  return size;
}

int16_t ReachTree::GenerateLevel(GraphFileWriter* graph, LinkFileWriter* links) {
  levelStart_.push_back(nodes_);
  newLevel_.clear();
  number_ = 0;
  int16_t nothingExpanded = 1;
  const int T = net_.TransitionCount();
  const size_t stride = size_t(placeCount_) + 1;
  for (size_t p = 0; p < lastLevel_.size(); ++p) {
    const uint32_t parent = lastLevel_[p];
    if (parent == None) continue;
    nothingExpanded = 0;
    const OpenNode node = open_[parent];
    const int16_t* row = index_.Row(node.MarkingId);
    const auto parentNumber = static_cast<int16_t>(p + 1);  // beyond 32767 the 16-bit field wraps
    const bool omega = index_.HasOmega(node.MarkingId);     // children keep every ω of their parent

    // All children first, so that the parent's chain is climbed once for all of them.
    const uint64_t parentHash = index_.Hash(row);
    size_t count = 0;
    int32_t largestSum = INT32_MIN;
    for (int t = 1; t <= T; ++t) {
      if (!net_.IsEnabled(row, t)) continue;
      Child& child = children_[count];
      child.Marking = childRows_.data() + count * stride;
      ++count;
      std::memcpy(child.Marking + 1, row + 1, size_t(placeCount_) * sizeof(int16_t));
      child.Transition = static_cast<int16_t>(t);
      child.Hash = parentHash;
      child.Sum = node.Sum;
      for (const PlaceChange& c : net_.Changes(t)) {
        int16_t& tokens = child.Marking[c.Place];
        if (tokens == Omega) continue;
        const auto after = static_cast<int16_t>(tokens + c.Delta());
        child.Hash += MarkingIndex::Term(c.Place, after) - MarkingIndex::Term(c.Place, tokens);
        child.Sum += c.Delta();
        tokens = after;
      }
      largestSum = std::max(largestSum, child.Sum);
      index_.Prefetch(child.Hash);
    }
    if (count == 0) {
      // The HANGS marker carries its parent's marking, which the index already holds.
      index_.AddPosition(node.MarkingId, nodes_);
      Emit(0, NodeCondition::Hangs, parentNumber, row, graph);
      newLevel_.push_back(None);
      continue;
    }
    GatherChain(parent, omega, largestSum);
    for (size_t c = 0; c < count; ++c) ClassifyNode(children_[c], parent, parentNumber, omega, graph, links);
  }
  lastLevel_.swap(newLevel_);
  if (links) {
    std::stable_sort(links_.begin(), links_.end(),
                     [](const LinkRecord& a, const LinkRecord& b) { return a.ExistingLevel < b.ExistingLevel; });
    for (const LinkRecord& link : links_) links->Write(link);
    links_.clear();
  }
  return nothingExpanded;
}

void ReachTree::GatherChain(uint32_t parent, bool omega, int32_t largestSum) {
  chain_.clear();
  for (uint32_t a = parent; a != None; a = open_[a].Parent) {
    const OpenNode& ancestor = open_[a];
    if (!omega && ancestor.LeastSum >= largestSum) break;
    chain_.push_back({a, ancestor.Position, ancestor.Sum, ancestor.Support});
  }
  std::reverse(chain_.begin(), chain_.end());
}

uint32_t ReachTree::OldestCoveredAncestor(const Child& child, bool omega, uint32_t before) {
  const int16_t* m = child.Marking;
  uint32_t support = 0;
  bool supportKnown = false;
  for (const ChainEntry& entry : chain_) {
    if (entry.Position >= before) break;  // positions grow from the oldest ancestor on
    if (!omega && entry.Sum >= child.Sum) continue;
    if (!supportKnown) {
      support = SupportOf(m, true);
      supportKnown = true;
    }
    if ((entry.Support & ~support) != 0) continue;
    const int16_t* old = index_.Row(open_[entry.Open].MarkingId);
    bool covered = true;
    for (int k = 1; k <= placeCount_ && covered; ++k) covered = m[k] == Omega || m[k] >= old[k];
    if (covered && Covers(placeCount_, m, old, greater_.data())) return entry.Open;
  }
  return None;
}

void ReachTree::ClassifyNode(const Child& child, uint32_t parent, int16_t parentNumber, bool omega,
                             GraphFileWriter* graph, LinkFileWriter* links) {
  const int16_t* m = child.Marking;
  const uint32_t position = nodes_;
  uint32_t id = index_.Find(m, child.Hash);
  const uint32_t equal = id == MarkingIndex::None ? MarkingIndex::None : index_.FirstPosition(id);
  const uint32_t covered = OldestCoveredAncestor(child, omega, equal);

  NodeCondition condition;
  if (covered == None) {
    if (equal != MarkingIndex::None) {
      condition = NodeCondition::Exist;
      index_.AddPosition(id, position);
      Link(equal, links);
    } else {
      condition = NodeCondition::Ancestor;
      id = index_.Insert(m, child.Hash, position);
    }
  } else {
    for (int k = 1; k <= placeCount_; ++k) widened_[k] = greater_[k] ? Omega : m[k];
    m = widened_.data();
    const uint64_t hash = index_.Hash(m);
    id = index_.Find(m, hash);
    const uint32_t later =
        id == MarkingIndex::None ? MarkingIndex::None : index_.FirstPositionAfter(id, open_[covered].Position);
    if (later != MarkingIndex::None) {
      condition = NodeCondition::Exist;
      Link(later, links);
    } else {
      condition = NodeCondition::Unbound;
    }
    if (id == MarkingIndex::None) {
      id = index_.Insert(m, hash, position);
    } else {
      index_.AddPosition(id, position);
    }
  }

  if (IsOpen(condition)) {
    newLevel_.push_back(static_cast<uint32_t>(open_.size()));
    AddOpen(parent, id, position, m, m == widened_.data() ? SumOf(m) : child.Sum);
  } else {
    newLevel_.push_back(None);
  }
  Emit(child.Transition, condition, parentNumber, m, graph);
}

void ReachTree::Emit(int16_t transition, NodeCondition condition, int16_t ancestor, const int16_t* marking,
                     GraphFileWriter* graph) {
  ++number_;
  ++nodes_;
  ++counts_[static_cast<size_t>(condition)];
  if (graph) {
    // Numbers beyond 32767 keep their low 16 bits, as the record's 16-bit fields hold them.
    GraphFileWriter::PutRecord(graph->NextRecord(), transition, condition, ancestor,
                               static_cast<int16_t>(Levels()), static_cast<int16_t>(number_), marking,
                               placeCount_);
  }
}

void ReachTree::Link(uint32_t existing, LinkFileWriter* links) {
  if (!links) return;
  const auto level = std::upper_bound(levelStart_.begin(), levelStart_.end(), existing) - levelStart_.begin();
  const uint32_t number = existing - levelStart_[size_t(level) - 1] + 1;
  links_.push_back({static_cast<int16_t>(level), static_cast<int16_t>(number), static_cast<int16_t>(Levels()),
                    static_cast<int16_t>(number_ + 1)});
}

size_t ReachTree::MemoryBytes() const {
  return index_.MemoryBytes() + open_.MemoryBytes() +
         (lastLevel_.capacity() + newLevel_.capacity() + levelStart_.capacity()) * sizeof(uint32_t) +
         (childRows_.capacity() + widened_.capacity()) * sizeof(int16_t) + chain_.capacity() * sizeof(ChainEntry) +
         links_.capacity() * sizeof(LinkRecord);
}
