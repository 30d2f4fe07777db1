#pragma once
// TreePath: how the reachability tree reached one of its nodes. From a GraphFile, the node's
// ancestors are found by their Ancestor fields back to the root; the path is the chain from
// the root (level 1) to the node, each with the transition that produced it and its marking.
//
// Where a node holds ω that its parent did not, the build made the place ω because the
// marking reached by firing grew beyond the marking of an ancestor at those places (the
// oldest ancestor it covers). The path names that ancestor and the count that exceeded it,
// so that a replay of the firing sequence can show where ω arose: ω only stands for "as many
// tokens as wanted".
//
// A path is read against the net the tree was built from: every step must be what firing
// its transition in its parent's marking gives, so a GraphFile of another net, or of the net
// before an edit, is refused rather than explained wrongly.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Result.h"
#include "game/TokenGame.h"
#include "net/NetStructure.h"
#include "reach/ReachNode.h"

namespace zandorim {

struct PathNode {
  int16_t Level = 0;
  int32_t Number = 0;      // position within its level, from 1
  int16_t Transition = 0;  // 0 for the root and for a HANGS node
  NodeCondition Condition = NodeCondition::Ancestor;
  GameMarking Marking;     // places 1..P as the GraphFile holds them
  // Where ω arose at this step: the places made ω, the marking firing gave before that, and
  // the ancestor on the path that it exceeded.
  std::vector<int16_t> NewOmega;
  GameMarking Fired;
  int16_t CoveredLevel = 0;
  int32_t CoveredNumber = 0;
};

struct TreePath {
  std::vector<PathNode> Nodes;  // the root first, the node asked for last

  // The transitions of the path, HANGS markers left out.
  std::vector<int16_t> Sequence() const;
};

// The path to node number (1-based position) of level in the GraphFile built from net.
// Failures: the file cannot be read (CannotOpen); it is damaged or does not belong to the
// net (Damaged); it has no such node (Limit); the net has more places than a record holds
// (NotSupported).
Result<TreePath> PathToNode(const std::string& graphFile, const NetStructure& net, int level, int64_t number);

// Whether the whole GraphFile is a sound tree of the net, as PathToNode reads it: the same
// failures (CannotOpen with the cause, Damaged naming the record), for readers that draw or
// print the whole file.
Result<> CheckTreeFile(const std::string& graphFile, const NetStructure& net);

// Plays the path in a game from the net's initial marking: each step fires its transition,
// widened to ω where the path says ω arose. False when a step cannot be fired.
bool PlayPath(TokenGame& game, const TreePath& path);

// The path as text, one node a line, the sequence first:
//   sequence: t1 t2
//   level 1 node 1: 1 0 0
//   level 2 node 1 after t1: 1 1 0
//   level 3 node 1 after t2: 1 w 0 (UNBOUND)
//     w at p2: firing gave 1 2 0, above level 2 node 1 (1 1 0)
std::string PathText(const TreePath& path);

}  // namespace zandorim
