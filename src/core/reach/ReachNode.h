#pragma once
// ReachNode: one node of a reachability graph, as the build keeps it and as a GraphFile
// record carries it (GraphFile.h gives the bytes). LinkRecord: one EXIST node and the earlier
// node whose marking it repeats.

#include <cstdint>

#include "net/NetStructure.h"

namespace zandorim {

enum class NodeCondition : int16_t { Ancestor = 0, Exist = 1, Hangs = 2, Unbound = 3 };

// "ANCESTOR", "EXIST", "HANGS", "UNBOUND"; "?" for a code outside 0..3.
const char* ConditionLabel(NodeCondition condition);

// ANCESTOR and UNBOUND nodes are expanded at the next level; EXIST and HANGS nodes are leaves.
inline bool IsOpen(NodeCondition condition) {
  return condition == NodeCondition::Ancestor || condition == NodeCondition::Unbound;
}

struct ReachNode {
  int16_t Transition = 0;  // the transition that produced it; 0 for the initial and HANGS nodes
  NodeCondition Condition = NodeCondition::Ancestor;
  int16_t Ancestor = 0;    // Number of the parent within the previous level; 0 for the initial node
  int16_t Level = 0;       // 1 for the initial node
  int16_t Number = 0;      // 1-based position within its level
  PlaceMarking Marking{};  // slot k: tokens of place k, -1 = ω; slot 0 unused

  bool operator==(const ReachNode&) const = default;
};

struct LinkRecord {
  int16_t ExistingLevel = 0;
  int16_t ExistingNumber = 0;
  int16_t NewLevel = 0;
  int16_t NewNumber = 0;

  bool operator==(const LinkRecord&) const = default;
};

// A level table has room for levels 1..999, and a record for the markings of places 1..999.
constexpr int MaxLevels = 999;
constexpr int MaxReachPlaces = 999;

// 1 when a[k] = b[k] for every place k in 1..P.
int16_t SameMarking(int P, const int16_t* a, const int16_t* b);
// 1 when the new marking covers the older one: every place k in 1..P holds ω in the new
// marking or at least as many tokens as in the older one (stored numbers are compared, so
// any count covers an older -1). greater[k] is set for the places that are ω in the new
// marking or hold more than in the older one, and cleared for the others.
int16_t Covers(int P, const int16_t* newer, const int16_t* older, uint8_t* greater);

}  // namespace zandorim
