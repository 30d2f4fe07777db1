#pragma once
// ReachLevel: the nodes of one level in Number order (position k holds the node numbered k),
// and the level operations of the plain walk (ReachOracle) and of the tests that read a
// GraphFile level by level. ReachBuild keeps its levels compactly and needs none of this.

#include <deque>

#include "reach/GraphFile.h"
#include "reach/ReachNode.h"

namespace zandorim {

using ReachLevel = std::deque<ReachNode>;

// 1 when the level holds no node.
int16_t LevelIsEmpty(const ReachLevel& level);
// Appends a copy of the node at the tail.
void LevelAppend(ReachLevel& level, const ReachNode& node);
// Releases every node.
void LevelFree(ReachLevel& level);
// Moves the first node into the buffer; an empty level leaves the buffer as it was.
void LevelPopFront(ReachLevel& level, ReachNode& buffer);
// Writes every node, in order, as one record.
void LevelWrite(GraphFileWriter& file, const ReachLevel& level);
// Appends every record of level L that follows in the file, and stops in front of the first
// record of another level, which the next call reads again.
void LevelRead(GraphFileReader& file, ReachLevel& level, int16_t L);

}  // namespace zandorim
