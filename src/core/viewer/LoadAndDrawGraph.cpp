/*
 * Turns a graph file into a drawing in one forward pass: each record is decoded once and its
 * fields drawn, while a full node with its marking is built only when CanBeHit accepts its
 * position.
 */
#include "viewer/LoadAndDrawGraph.h"

#include "reach/GraphFile.h"
#include "viewer/GraphDrawing.h"

namespace zandorim {

GraphNodeFields FieldsOfRecord(GraphRecord record) {
  return {record.Transition(), record.Condition(), record.Ancestor(), record.Level(), record.Number()};
}

DrawnNode MakeDrawnNode(const GraphNodeFields& fields, GraphRecord record) {
  DrawnNode node;
  node.X = NodeX(fields.Number);
  node.Y = NodeY(fields.Level);
  node.Condition = fields.Condition;
  for (int k = 0; k < DrawnMarkingSlots; ++k) node.Marking[k] = record.Slot(k);
  node.Transition = fields.Transition;
  node.Ancestor = fields.Ancestor;
  node.Level = fields.Level;
  node.Number = fields.Number;
  return node;
}

DrawnNodes LoadAndDrawGraph(const std::string& graphFile, Painter& painter, GraphReadSummary* summary) {
  DrawnNodes nodes;
  GraphReadSummary read;
  GraphFileReader file(graphFile);
  painter.SelectPen(GraphLinePen);
  int level = 1;
  while (const GraphRecord record = file.NextRecord()) {
    const GraphNodeFields fields = FieldsOfRecord(record);
    // Equal levels pass, because a level can hold many nodes. After levels 1, 2, 2 a record of
    // level 1 ends the loop before it is drawn or counted.
    if (fields.Level < level) {
      read.Damaged = true;
      break;
    }
    level = fields.Level;
    DrawGraphNode(painter, fields);
    if (DrawnNodes::CanBeHit(fields.Level, fields.Number)) nodes.Add(MakeDrawnNode(fields, record));
    ++read.Records;
  }
  if (summary) *summary = read;
  return nodes;
}

}  // namespace zandorim
