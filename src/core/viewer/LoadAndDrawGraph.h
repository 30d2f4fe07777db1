#pragma once
// Reading a GraphFile into the viewer: every node is drawn into the picture as it is read,
// and only the nodes the pointer can reach are kept, so that a graph of any size is read in
// one pass with memory for at most one picture's worth of nodes.
//
// Levels are read 1, 2, 3, ... as the build wrote them; a level without records is skipped.
// A record whose level is lower than the level being read cannot be part of a well-formed
// file: reading ends there, and what was read before it stays drawn. A file that cannot be
// opened has no nodes.

#include <cstdint>
#include <string>

#include "draw/Painter.h"
#include "reach/GraphFile.h"
#include "viewer/DrawnNodes.h"
#include "viewer/GraphDrawing.h"

namespace zandorim {

struct GraphReadSummary {
  uint64_t Records = 0;   // records read and drawn
  bool Damaged = false;   // reading ended at a record out of level order
};

// The five fields of a record, and the node with its record's marking.
GraphNodeFields FieldsOfRecord(GraphRecord record);
DrawnNode MakeDrawnNode(const GraphNodeFields& fields, GraphRecord record);

DrawnNodes LoadAndDrawGraph(const std::string& graphFile, Painter& painter,
                            GraphReadSummary* summary = nullptr);

}  // namespace zandorim
