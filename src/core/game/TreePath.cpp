/*
 * Finds how a reachability tree in a GraphFile leads to a node, checks that chain against the net,
 * and replays or prints it. The file is read twice: ReadShape goes first and keeps only parent
 * positions and the index of each level's first record, from which PathToNode works out the
 * records of the chain; a second pass loads those alone, with their markings. Explain compares
 * each step with a real firing and notes where ω arose. PlayPath and PathText rely on those notes,
 * so they need a path filled in as PathToNode does it.
 */
#include "game/TreePath.h"

#include <algorithm>
#include <filesystem>

#include "files/SafeFile.h"
#include "reach/GraphFile.h"

namespace zandorim {

namespace {

std::string NodeName(int level, int64_t number) {
  return "level " + std::to_string(level) + " node " + std::to_string(number);
}

std::string Nodes(size_t count) { return std::to_string(count) + (count == 1 ? " node" : " nodes"); }

// The shape of the tree as far as the level asked for: for each level, each node's parent
// position in the level before. Positions are counted, as Number and Ancestor keep only the
// low 16 bits of a position in a level of more than 32767 nodes; a parent is then the first
// position at or after the one before (children stand in the order of their parents) with
// the same low bits.
struct TreeShape {
  std::vector<std::vector<int32_t>> Parents;  // Parents[L - 1][n - 1], L = 1..levels read
  std::vector<uint64_t> FirstRecord;          // record index of each level's first node
};

Result<TreeShape> ReadShape(const std::string& file, const NetStructure& net, int lastLevel) {
  if (Result<> readable = CheckInput(file); !readable) return readable.Error();
  const auto damaged = [&](uint64_t record, const std::string& what) {
    return Failed(ResultCode::Damaged, file + " is damaged: record " + std::to_string(record + 1) + " " + what);
  };
  TreeShape shape;
  GraphFileReader reader(file);
  for (uint64_t index = 0;; ++index) {
    const GraphRecord record = reader.NextRecord();
    if (!record) break;
    const int level = record.Level();
    const int current = static_cast<int>(shape.Parents.size());
    // A level begins when the level number goes up by one. The first record past lastLevel ends
    // the reading, so the records after it are not checked.
    if (level == current + 1) {
      if (level > lastLevel) break;
      shape.Parents.emplace_back();
      shape.FirstRecord.push_back(index);
    } else if (level != current || current == 0) {
      // Reached when the file does not begin at level 1, skips a level or falls back to an earlier
      // one.
      return damaged(index, "is at level " + std::to_string(level) + " after level " + std::to_string(current));
    }
    std::vector<int32_t>& parents = shape.Parents.back();
    const int64_t position = int64_t(parents.size()) + 1;
    // Only the low 16 bits can be compared: node 65537 of a level is stored with the number 1.
    if (uint16_t(record.Number()) != uint16_t(position))
      return damaged(index, "is numbered " + std::to_string(record.Number()) + " as node " + std::to_string(position));
    if (!record.HasMarker()) return damaged(index, "has no end marker");
    const int16_t code = record.Condition();
    if (code < 0 || code > 3) return damaged(index, "has the condition " + std::to_string(code));
    if (record.Transition() < 0 || record.Transition() > net.TransitionCount)
      return damaged(index, "names transition " + std::to_string(record.Transition()) + " of a net of " +
                                std::to_string(net.TransitionCount));
    for (int k = 1; k <= net.PlaceCount; ++k)
      if (record.Slot(k) < Omega) return damaged(index, "holds " + std::to_string(record.Slot(k)) + " tokens");
    if (level == 1) {
      if (position > 1 || record.Ancestor() != 0) return damaged(index, "is a second root or has a parent");
      parents.push_back(0);
      continue;
    }
    const int32_t last = parents.empty() ? 1 : parents.back();
    // The unsigned 16-bit difference is the distance forward from last. With last 65535 and a
    // stored Ancestor of 1 it is 2, which gives parent 65537. An Ancestor behind last wraps to a
    // large distance: last 5 and Ancestor 4 give 65540, which the next test refuses unless the
    // level before is that large.
    const int32_t parent = last + int32_t(uint16_t(uint16_t(record.Ancestor()) - uint16_t(last)));
    if (parent > int32_t(shape.Parents[size_t(level) - 2].size()))
      return damaged(index, "names parent " + std::to_string(record.Ancestor()) + ", which level " +
                                std::to_string(level - 1) + " does not hold");
    parents.push_back(parent);
  }
  return shape;
}

// Whether the node is what firing its transition in the parent's marking gives, and where
// ω arose; fills in Fired, NewOmega and the covered ancestor. The path before it is read.
std::string Explain(const NetStructure& net, const std::vector<PathNode>& before, PathNode& node) {
  const PathNode& parent = before.back();
  const std::string where = NodeName(node.Level, node.Number);
  if (node.Condition == NodeCondition::Hangs) {
    if (node.Transition != 0 || node.Marking != parent.Marking)
      return where + " is HANGS but is not a copy of its parent";
    return {};
  }
  node.Fired = parent.Marking;
  if (!FireOn(net, node.Fired, node.Transition))
    return where + ": " + TransitionName(node.Transition) + " is not enabled in its parent (" +
           WhyNotEnabled(net, parent.Marking, node.Transition) + ")";
  // An ω inherited from the parent is not new, as firing keeps it and both markings agree there.
  // Any difference must be an ω in the node, otherwise the node is refused.
  for (size_t k = 1; k < node.Marking.size(); ++k) {
    if (node.Marking[k] == node.Fired[k]) continue;
    if (node.Marking[k] != Omega) return where + " is not what firing " + TransitionName(node.Transition) + " gives";
    node.NewOmega.push_back(static_cast<int16_t>(k));
  }
  // Fired stays filled only for a node with new ω.
  if (node.NewOmega.empty()) {
    node.Fired.clear();
    return {};
  }
  // The build makes ω at the places where the marking exceeds the oldest ancestor it covers.
  const int P = net.PlaceCount;
  std::vector<uint8_t> greater(size_t(P) + 1);
  // The path starts at the root, so the first ancestor covered is the oldest, and it alone
  // decides: the loop returns in the first round that gets past Covers.
  for (const PathNode& ancestor : before) {
    if (!Covers(P, node.Fired.data(), ancestor.Marking.data(), greater.data())) continue;
    for (int k = 1; k <= P; ++k) {
      const bool madeOmega = std::count(node.NewOmega.begin(), node.NewOmega.end(), k) > 0;
      // The new ω must match exactly the places that exceed the ancestor and were not ω already.
      // Firing to 1 2 0 above 1 1 0 exceeds at place 2 only, so NewOmega must be {2}.
      if (madeOmega != (greater[k] && node.Fired[k] != Omega))
        return where + " holds w at other places than those that exceed " +
               NodeName(ancestor.Level, ancestor.Number);
    }
    node.CoveredLevel = ancestor.Level;
    node.CoveredNumber = ancestor.Number;
    return {};
  }
  return where + " holds w but exceeds no ancestor";
}

}  // namespace

std::vector<int16_t> TreePath::Sequence() const {
  std::vector<int16_t> sequence;
  for (const PathNode& node : Nodes)
    if (node.Transition != 0) sequence.push_back(node.Transition);
  return sequence;
}

Result<> CheckTreeFile(const std::string& graphFile, const NetStructure& net) {
  Result<TreeShape> shape = ReadShape(graphFile, net, MaxLevels);
  if (!shape) return shape.Error();
  return {};
}

Result<TreePath> PathToNode(const std::string& graphFile, const NetStructure& net, int level, int64_t number) {
  if (net.PlaceCount > MaxReachPlaces)
    return Failed(ResultCode::NotSupported, "a GraphFile holds the markings of " + std::to_string(MaxReachPlaces) +
                                         " places; the net has " + std::to_string(net.PlaceCount));
  const int lastLevel = std::clamp(level, 1, MaxLevels);
  Result<TreeShape> shape = ReadShape(graphFile, net, lastLevel);
  if (!shape) return shape.Error();
  const auto& parents = shape->Parents;
  // levelHeld is tested before number, as parents may be indexed by level only when it is true.
  // The bound on number also makes its cast to int below fit.
  const bool levelHeld = level >= 1 && level <= int(parents.size());
  if (!levelHeld || number < 1 || number > int64_t(parents[size_t(level) - 1].size())) {
    std::string why = parents.empty() ? "it holds no node"
                      : levelHeld     ? "that level holds " + Nodes(parents[size_t(level) - 1].size())
                                      : "it holds levels 1 to " + std::to_string(parents.size());
    return Failed(ResultCode::Limit, graphFile + " has no " + NodeName(level, number) + ": " + why);
  }

  // The records of the chain, from the node back to the root, then read in file order.
  std::vector<uint64_t> wanted(static_cast<size_t>(level));
  // Each round turns a position into a record index and steps to the parent. If the levels start
  // at records 0, 1 and 3, node 2 of level 3 is record 3 + 2 - 1 = 4; with parent 2 the next is 1
  // + 2 - 1 = 2, then the root at 0. Records stand level by level, so wanted ascends and one
  // forward pass meets them in order.
  for (int l = level, n = int(number); l >= 1; --l) {
    wanted[size_t(l) - 1] = shape->FirstRecord[size_t(l) - 1] + uint64_t(n) - 1;
    n = parents[size_t(l) - 1][size_t(n) - 1];
  }
  TreePath path;
  GraphFileReader reader(graphFile);
  for (uint64_t index = 0; path.Nodes.size() < wanted.size(); ++index) {
    const GraphRecord record = reader.NextRecord();
    if (!record) return Failed(ResultCode::CannotOpen, graphFile + " changed while it was read");
    if (index != wanted[path.Nodes.size()]) continue;
    PathNode node;
    node.Level = static_cast<int16_t>(path.Nodes.size() + 1);
    // Counted from the index, because the record's own Number holds only 16 bits.
    node.Number = static_cast<int32_t>(index - shape->FirstRecord[path.Nodes.size()] + 1);
    node.Transition = record.Transition();
    node.Condition = static_cast<NodeCondition>(record.Condition());
    // Index 0 stays 0 as in InitialMarkingOf, so that whole vectors can be compared.
    node.Marking.assign(size_t(net.PlaceCount) + 1, 0);
    for (int k = 1; k <= net.PlaceCount; ++k) node.Marking[size_t(k)] = record.Slot(k);
    if (path.Nodes.empty()) {
      if (node.Marking != InitialMarkingOf(net))
        return Failed(ResultCode::Damaged, graphFile + " does not start at the net's initial marking");
    } else if (const std::string problem = Explain(net, path.Nodes, node); !problem.empty()) {
      return Failed(ResultCode::Damaged, graphFile + " does not belong to the net: " + problem);
    }
    // Added only after Explain, which takes the last node of the path as the parent.
    path.Nodes.push_back(std::move(node));
  }
  return path;
}

bool PlayPath(TokenGame& game, const TreePath& path) {
  game.Reset();
  for (const PathNode& node : path.Nodes) {
    if (node.Transition == 0) continue;
    // On a refusal the game keeps the steps fired so far.
    if (!game.FireWidening(node.Transition, node.NewOmega)) return false;
  }
  return true;
}

std::string PathText(const TreePath& path) {
  std::string text = "sequence:";
  for (const int16_t t : path.Sequence()) text += ' ' + TransitionName(t);
  text += '\n';
  for (const PathNode& node : path.Nodes) {
    text += NodeName(node.Level, node.Number);
    if (node.Transition != 0) text += " after " + TransitionName(node.Transition);
    text += ": " + MarkingLine(node.Marking);
    if (node.Condition != NodeCondition::Ancestor) text += std::string(" (") + ConditionLabel(node.Condition) + ")";
    text += '\n';
    if (node.NewOmega.empty()) continue;
    text += "  w at";
    for (const int16_t k : node.NewOmega) text += ' ' + PlaceName(k);
    text += ": firing gave " + MarkingLine(node.Fired) + ", above " + NodeName(node.CoveredLevel, node.CoveredNumber);
    // The path holds one node per level from level 1 on, so the node of level L is at index L - 1.
    const PathNode& covered = path.Nodes[size_t(node.CoveredLevel) - 1];
    text += " (" + MarkingLine(covered.Marking) + ")\n";
  }
  return text;
}

}  // namespace zandorim
