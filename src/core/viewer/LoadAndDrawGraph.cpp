#include "viewer/LoadAndDrawGraph.h"

#include "reach/GraphFile.h"
#include "viewer/GraphDrawing.h"

namespace {
constexpr size_t TransitionOffset = 0, ConditionOffset = 2, AncestorOffset = 4, LevelOffset = 6,
                 NumberOffset = 8, MarkingOffset = 10;

}  // namespace

GraphNodeFields FieldsOfRecord(const uint8_t* record) {
  return {RecordWord(record, TransitionOffset), RecordWord(record, ConditionOffset),
          RecordWord(record, AncestorOffset), RecordWord(record, LevelOffset), RecordWord(record, NumberOffset)};
}

DrawnNode MakeDrawnNode(const GraphNodeFields& fields, const uint8_t* record) {
  DrawnNode node;
  node.X = NodeX(fields.Number);
  node.Y = NodeY(fields.Level);
  node.Condition = fields.Condition;
  for (int k = 0; k < DrawnMarkingSlots; ++k) node.Marking[k] = RecordWord(record, MarkingOffset + 2 * k);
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
  while (const uint8_t* record = file.NextRecord()) {
    const GraphNodeFields fields = FieldsOfRecord(record);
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
