/*
 * Checks a reachability graph file and writes it out as DOT text. WriteGraphDot first lets
 * GraphFileComplaint read the file through, then refuses too many nodes, and only then reads the
 * records again to emit nodes and edges. Every function opens its own reader and so starts at the
 * first record. A refusal comes back as a complaint beside an empty text.
 */
#include "GraphDot.h"

#include <filesystem>

#include "net/NetStructure.h"
#include "reach/GraphFile.h"
#include "reach/ReachNode.h"

namespace zandorim {

namespace {

constexpr size_t MarkingOffset = 10;

// Level and number together identify a node: level 3, number 7 becomes "n3_7", in quotes.
std::string NodeId(int16_t level, int16_t number) {
  return "\"n" + std::to_string(level) + "_" + std::to_string(number) + "\"";
}

// The viewer's fill of each condition, and a text colour that can be read on it.
struct ConditionLook {
  const char* Name;
  const char* Fill;
  const char* Font;
};
ConditionLook LookOf(int16_t condition) {
  switch (condition) {
    case 0: return {"ANCESTOR", "#c0c0c0", "black"};
    case 1: return {"EXIST", "#00ff00", "black"};
    case 2: return {"HANGS", "#0000ff", "white"};
    case 3: return {"UNBOUND", "#ff0000", "white"};
    default: return {"", "white", "black"};
  }
}

}  // namespace

std::optional<std::string> GraphFileComplaint(const std::string& graphFile) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(graphFile, error)) return "Cannot read " + graphFile;
  GraphFileReader reader(graphFile);
  int16_t level = 1;
  uint64_t records = 0;
  while (const GraphRecord record = reader.NextRecord()) {
    const int16_t recordLevel = record.Level();
    // Levels may repeat or rise but not fall; since the check starts from level 1, a first record
    // of level 0 is refused too.
    if (recordLevel < level)
      return graphFile + " is damaged: record " + std::to_string(records + 1) + " has level " +
             std::to_string(recordLevel) + " after level " + std::to_string(level);
    level = recordLevel;
    ++records;
  }
  // Asked only after the loop has used up the whole records, so that what remains is the partly
  // written one.
  if (const uint64_t trailing = reader.TrailingBytes())
    return graphFile + " ends in a partly written record of " + std::to_string(trailing) + " bytes";
  if (records == 0) return graphFile + " holds no reachability graph";
  return std::nullopt;
}

int UsedPlaceCount(const std::string& graphFile) {
  int last = 1;
  GraphFileReader reader(graphFile);
  while (const GraphRecord record = reader.NextRecord()) {
    // Scans from the top slot down and stops at the highest one found so far: with last at 5, a
    // record is looked at only down to slot 6.
    for (int k = MaxReachPlaces; k > last; --k) {
      if (record.Slot(k) != 0) {
        last = k;
        break;
      }
    }
  }
  return last;
}

GraphDot WriteGraphDot(const std::string& graphFile, int placeCount) {
  if (auto complaint = GraphFileComplaint(graphFile)) return {{}, *complaint};
  std::error_code error;
  // The file has passed the check for trailing bytes, so its size divides into whole records.
  const uint64_t nodes = std::filesystem::file_size(graphFile, error) / NodeRecordSize;
  if (nodes > MaxDotNodes)
    return {{}, "The reachability graph has " + std::to_string(nodes) + " nodes; DOT output is limited to " +
                    std::to_string(MaxDotNodes) + " nodes, the most Graphviz lays out in reasonable time"};

  std::string out = "digraph reachability {\n";
  out += "  node [shape=box, style=\"rounded,filled\", fontname=\"DejaVu Sans\", fontsize=10];\n";
  out += "  edge [fontname=\"DejaVu Sans\", fontsize=9];\n";
  GraphFileReader reader(graphFile);
  while (const GraphRecord record = reader.NextRecord()) {
    const ConditionLook look = LookOf(record.Condition());
    std::string marking = "(";
    // A placeCount above MaxReachPlaces is cut there, as a record is read for no further slots.
    for (int k = 1; k <= placeCount && k < MaxReachPlaces + 1; ++k) {
      if (k > 1) marking += ',';
      const int16_t tokens = record.Slot(k);
      // The slot value -1 stands for ω, so slots 1, -1, 0 give "(1,ω,0)".
      marking += tokens == -1 ? "ω" : std::to_string(tokens);
    }
    marking += ')';
    const int16_t level = record.Level();
    out += "  " + NodeId(level, record.Number()) + " [label=\"" + marking + "\", fillcolor=\"" + look.Fill +
           "\", fontcolor=" + look.Font + ", tooltip=\"" + look.Name + "\"];\n";
    // Level 1 has no level above to link to. Elsewhere the ancestor is a number on the level just
    // above: level 3, number 7 with ancestor 2 gives an edge from "n2_2" to "n3_7".
    if (level > 1)
      out += "  " + NodeId(static_cast<int16_t>(level - 1), record.Ancestor()) + " -> " + NodeId(level, record.Number()) +
             " [label=\"" + TransitionName(record.Transition()) + "\"];\n";
  }
  out += "}\n";
  return {out, {}};
}

}  // namespace zandorim
