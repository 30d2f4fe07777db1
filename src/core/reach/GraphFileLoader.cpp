#include "reach/GraphFileLoader.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zandorim {

namespace {

class LevelCollector {
 public:
  LevelCollector(const CompiledNet& net, ReachTree& tree, LoadedGraph& result, const int16_t* initialMarking)
      : net_(net), tree_(tree), result_(result), initial_(initialMarking), stride_(size_t(net.PlaceCount()) + 1) {}

  // Checks one record against the rules and the records before it; false ends the reading.
  bool Take(GraphRecord record, uint64_t index) {
    const auto Reject = [&](const std::string& problem) {
      return Fail("record " + std::to_string(index + 1) + ": " + problem);
    };
    const int16_t level = record.Level();
    if (level_ == 0 ? level != 1 : level != level_ && level != level_ + 1) {
      return Reject("level " + std::to_string(level) + " follows level " + std::to_string(level_));
    }
    if (level_ == 0) {
      level_ = 1;
    } else if (level != level_ && !Finish()) {
      return false;
    }
    if (nodes_.empty()) next_ = tree_.NextOpenInLastLevel(-1);
    if (const std::string problem = FieldProblem(record); !problem.empty()) return Reject(problem);
    int64_t parent = -1;
    if (level != 1 && !FindParent(record.Ancestor(), parent)) {
      return Reject("ancestor " + std::to_string(record.Ancestor()) + " is not the parent the node can have");
    }
    if (!record.HasMarker()) return Reject("the 255 marker is missing");
    if (level == 1 && initial_ && !HoldsTheInitialMarking(record)) return false;
    if (const std::string problem = SlotProblem(record); !problem.empty()) return Reject(problem);
    parent_ = parent;
    nodes_.push_back({static_cast<NodeCondition>(record.Condition()),
                      static_cast<uint32_t>(std::max<int64_t>(parent, 0))});
    const size_t first = markings_.size();
    markings_.resize(first + stride_);
    for (int k = 1; k <= net_.PlaceCount(); ++k) markings_[first + size_t(k)] = record.Slot(k);
    return true;
  }

  // What is wrong with the record's level, number, transition, condition or (in level 1)
  // ancestor; empty when nothing is.
  std::string FieldProblem(GraphRecord record) const {
    const int16_t level = record.Level();
    const int16_t number = record.Number();
    const int16_t transition = record.Transition();
    const int16_t condition = record.Condition();
    if (level > MaxLevels) return "level " + std::to_string(level) + " is beyond level 999";
    if (number != static_cast<int16_t>(nodes_.size() + 1)) {
      return "number " + std::to_string(number) + " where " + std::to_string(nodes_.size() + 1) + " belongs";
    }
    if (transition < 0 || transition > net_.TransitionCount()) {
      return "transition " + std::to_string(transition) + " outside 0.." + std::to_string(net_.TransitionCount());
    }
    if (condition < 0 || condition > 3) return "condition " + std::to_string(condition) + " unknown";
    if (level == 1 && record.Ancestor() != 0) return "ancestor " + std::to_string(record.Ancestor()) + " in level 1";
    return {};
  }

  // The children of one parent stand together and the parents in order, and every open node
  // has at least one child: a node's parent is the one of the node before it or the next open
  // node of the level before. The 16-bit field holds its number's low 16 bits.
  bool FindParent(int16_t ancestor, int64_t& parent) {
    if (parent_ >= 0 && ancestor == static_cast<int16_t>(parent_ + 1)) {
      parent = parent_;
      return true;
    }
    if (next_ >= 0 && ancestor == static_cast<int16_t>(next_ + 1)) {
      parent = next_;
      next_ = tree_.NextOpenInLastLevel(parent);
      return true;
    }
    return false;
  }

  // Level 1 of a graph of this net holds its initial marking; another ends the reading.
  bool HoldsTheInitialMarking(GraphRecord record) {
    const int P = net_.PlaceCount();
    for (int k = 1; k < MaxReachPlaces + 1; ++k) {
      const int16_t stored = record.Slot(k);
      const int16_t expected = k <= P ? initial_[k] : 0;
      if (stored != expected) {
        return Fail("the graph belongs to another net: its initial marking has " + std::to_string(stored) +
                    " tokens in place " + std::to_string(k) + " where the net has " + std::to_string(expected) +
                    (k > P ? " (the net has " + std::to_string(P) + " places)" : ""));
      }
    }
    return true;
  }

  // The first slot holding what it cannot hold, in words; empty when none does.
  std::string SlotProblem(GraphRecord record) const {
    const int P = net_.PlaceCount();
    for (int k = 0; k <= MaxReachPlaces; ++k) {
      const int16_t tokens = record.Slot(k);
      const bool place = k >= 1 && k <= P;
      if (place ? tokens < Omega : tokens != 0) {
        return place ? "place " + std::to_string(k) + " holds " + std::to_string(tokens)
                     : "slot " + std::to_string(k) + ", which has no place, holds " + std::to_string(tokens);
      }
    }
    return {};
  }

  // Takes the level read so far into the tree when it is whole.
  bool Finish() {
    // The tree still ends at the level before, so NextLevelSize tells what this level must hold.
    const uint64_t expected = level_ == 1 ? 1 : tree_.NextLevelSize();
    if (nodes_.size() != expected) {
      return Fail("level " + std::to_string(level_) + " holds " + std::to_string(nodes_.size()) + " nodes where " +
                  std::to_string(expected) + " belong");
    }
    tree_.AddLoadedLevel(nodes_, markings_);
    result_.Levels = level_;
    result_.Records += nodes_.size();
    nodes_.clear();
    markings_.clear();
    parent_ = -1;
    ++level_;
    return true;
  }

 private:
  bool Fail(std::string problem) {
    result_.Whole = false;
    result_.Problem = std::move(problem);
    return false;
  }

  const CompiledNet& net_;
  ReachTree& tree_;
  LoadedGraph& result_;
  const int16_t* initial_;
  size_t stride_;
  int level_ = 0;  // the level being read
  int64_t parent_ = -1;  // index of the last node's parent within the level before
  int64_t next_ = -1;    // the open node of the level before that comes after it
  std::vector<ReachTree::LoadedNode> nodes_;
  std::vector<int16_t> markings_;
};

}  // namespace

LoadedGraph LoadGraphFile(const std::string& path, const CompiledNet& net, ReachTree& tree,
                          const int16_t* initialMarking) {
  LoadedGraph result;
  GraphFileReader reader(path);
  LevelCollector levels(net, tree, result, initialMarking);
  uint64_t index = 0;
  bool sound = true;
  while (const GraphRecord record = reader.NextRecord()) {
    if (!levels.Take(record, index++)) {
      sound = false;
      break;
    }
  }
  if (sound && (index == 0 || levels.Finish())) {
    if (reader.TrailingBytes() != 0) {
      result.Whole = false;
      result.Problem = "a partly written record at the end";
    } else if (index == 0) {
      result.Whole = false;
      result.Problem = "no records";
    }
  }
  return result;
}

}  // namespace zandorim
