#include "reach/ReachTree.h"

#include <algorithm>
#include <cstring>

ReachTree::ReachTree(const CompiledNet& net)
    : net_(net),
      placeCount_(net.PlaceCount()),
      index_(net.PlaceCount()),
      scratch_(size_t(net.PlaceCount()) + 1),
      widened_(size_t(net.PlaceCount()) + 1),
      greater_(size_t(net.PlaceCount()) + 1) {}

int32_t ReachTree::SumOf(const int16_t* m) const {
  int32_t sum = 0;
  for (int k = 1; k <= placeCount_; ++k) sum += m[k];
  return sum;
}

void ReachTree::Start(const int16_t* initialMarking, GraphFileWriter* graph) {
  std::copy(initialMarking + 1, initialMarking + 1 + placeCount_, scratch_.begin() + 1);
  levelStart_.push_back(0);
  number_ = 1;
  const uint32_t id = index_.Insert(scratch_.data(), index_.Hash(scratch_.data()), 0);
  open_.push_back({None, id, 0, SumOf(scratch_.data())});
  lastLevel_.assign(1, 0);
  nodes_ = 1;
  ++counts_[static_cast<size_t>(NodeCondition::Ancestor)];
  if (graph) {
    GraphFileWriter::PutRecord(graph->NextRecord(), 0, NodeCondition::Ancestor, 0, 1, 1, scratch_.data(),
                               placeCount_);
  }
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
      const uint32_t parent = nodes[i].Ancestor > 0 ? lastLevel_[size_t(nodes[i].Ancestor) - 1] : None;
      const int32_t sum = SumOf(m);
      open = static_cast<uint32_t>(open_.size());
      open_.push_back({parent, id, nodes_, parent == None ? sum : std::min(sum, open_[parent].LeastSum)});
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
  for (size_t p = 0; p < lastLevel_.size(); ++p) {
    const uint32_t parent = lastLevel_[p];
    if (parent == None) continue;
    nothingExpanded = 0;
    const OpenNode node = open_[parent];
    const int16_t* row = index_.Row(node.MarkingId);
    Child child{0, parent, static_cast<int16_t>(p + 1), index_.Hash(row), SumOf(row), index_.HasOmega(node.MarkingId)};
    const uint64_t parentHash = child.Hash;
    const int32_t parentSum = child.Sum;
    bool fired = false;
    for (int t = 1; t <= T; ++t) {
      if (!net_.IsEnabled(row, t)) continue;
      fired = true;
      std::memcpy(scratch_.data() + 1, row + 1, size_t(placeCount_) * sizeof(int16_t));
      child.Transition = static_cast<int16_t>(t);
      child.Hash = parentHash;
      child.Sum = parentSum;
      for (const PlaceChange& c : net_.Changes(t)) {
        int16_t& tokens = scratch_[c.Place];
        if (tokens == Omega) continue;
        const auto after = static_cast<int16_t>(tokens + c.Delta());
        child.Hash += MarkingIndex::Term(c.Place, after) - MarkingIndex::Term(c.Place, tokens);
        child.Sum += c.Delta();
        tokens = after;
      }
      ClassifyNode(child, graph, links);
    }
    if (!fired) {
      // The HANGS marker carries its parent's marking, which the index already holds.
      index_.AddPosition(node.MarkingId, nodes_);
      Emit(0, NodeCondition::Hangs, child.ParentNumber, row, graph);
      newLevel_.push_back(None);
    }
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

uint32_t ReachTree::OldestCoveredAncestor(const Child& child, uint32_t before) {
  chain_.clear();
  for (uint32_t a = child.Parent; a != None; a = open_[a].Parent) {
    const OpenNode& ancestor = open_[a];
    if (!child.Omega && ancestor.LeastSum >= child.Sum) break;
    if (ancestor.Position < before) chain_.push_back(a);
  }
  const int16_t* m = scratch_.data();
  for (auto a = chain_.rbegin(); a != chain_.rend(); ++a) {
    if (Covers(placeCount_, m, index_.Row(open_[*a].MarkingId), greater_.data())) return *a;
  }
  return None;
}

void ReachTree::ClassifyNode(const Child& child, GraphFileWriter* graph, LinkFileWriter* links) {
  const int16_t* m = scratch_.data();
  const uint32_t position = nodes_;
  uint32_t id = index_.Find(m, child.Hash);
  const uint32_t equal = id == MarkingIndex::None ? MarkingIndex::None : index_.FirstPosition(id);
  const uint32_t covered = OldestCoveredAncestor(child, equal);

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
    const int32_t sum = m == widened_.data() ? SumOf(m) : child.Sum;
    open_.push_back({child.Parent, id, position, std::min(sum, open_[child.Parent].LeastSum)});
  } else {
    newLevel_.push_back(None);
  }
  Emit(child.Transition, condition, child.ParentNumber, m, graph);
}

void ReachTree::Emit(int16_t transition, NodeCondition condition, int16_t ancestor, const int16_t* marking,
                     GraphFileWriter* graph) {
  ++number_;
  ++nodes_;
  ++counts_[static_cast<size_t>(condition)];
  if (graph) {
    // Numbers beyond 32767 keep the low 16 bits, as the record's 16-bit fields hold them.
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
  return index_.MemoryBytes() + open_.MemoryBytes() + (lastLevel_.capacity() + newLevel_.capacity()) * sizeof(uint32_t) +
         levelStart_.capacity() * sizeof(uint32_t);
}
