#pragma once
// Reads a GraphFile back for Continue, taking only what is sound: levels ascending from 1
// without gaps, Numbers 1..n in order, every Ancestor the parent of the node before or the
// next open node of the level before, Transition 0..T, Condition 0..3, Level at most 999, the
// 255 marker,
// tokens -1..32767 in places 1..P and 0 in the slots without a place. Reading stops at the
// first record that breaks a rule; the level it belongs to is dropped whole. A level is also
// dropped when it holds another number of nodes than generating it from the level before
// gives (a build stopped while writing it). A partly written last record is ignored. Given the
// net's initial marking, a level 1 that differs from it in any slot (places 1..P, and the
// empty slots above) belongs to another net: nothing is taken.

#include <cstdint>
#include <string>

#include "reach/CompiledNet.h"
#include "reach/ReachTree.h"

namespace zandorim {

struct LoadedGraph {
  int Levels = 0;        // levels taken into the tree
  uint64_t Records = 0;  // records of those levels, at the start of the file
  bool Whole = true;     // every record of the file was taken
  std::string Problem;   // what ended the sound part when not Whole
};

// Adds the sound levels of the file to an empty tree. initialMarking, when given, holds slots
// 0..P.
LoadedGraph LoadGraphFile(const std::string& path, const CompiledNet& net, ReachTree& tree,
                          const int16_t* initialMarking = nullptr);

}  // namespace zandorim
