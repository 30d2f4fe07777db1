// Fuzz target: reading a GraphFile back, as the viewer draws and describes it and as
// Continue resumes from it. The input is a compact form of the records of a GraphFile of
// the producer-consumer example (6 places), which keeps the fuzzer's inputs small:
//   per record 23 bytes: a control byte, then Transition Condition Ancestor Level Number and
//   the tokens of places 1..6, each a little-endian 16-bit number;
//   control bit 0 clears the 255 marker, bit 1 puts a token into slot 0, bit 2 into slot 7;
//   fewer than 23 bytes left at the end make a partly written last record of 87 bytes each.
// Continue must keep the levels it resumes from in place, byte for byte.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "FuzzCheck.h"
#include "net/NetFile.h"
#include "reach/GraphFile.h"
#include "reach/ReachBuild.h"
#include "draw/RecordingPainter.h"
#include "viewer/GraphDrawing.h"
#include "viewer/GraphIndex.h"
#include "viewer/InspectNode.h"
#include "viewer/LoadAndDrawGraph.h"

namespace zandorim {

namespace {

constexpr int Places = 6;
constexpr size_t CompactRecordSize = 1 + 2 * (5 + Places);

int16_t Word(const uint8_t* at) { return static_cast<int16_t>(at[0] | (at[1] << 8)); }

std::vector<uint8_t> GraphFileOf(const uint8_t* data, size_t size) {
  const size_t records = size / CompactRecordSize;
  std::vector<uint8_t> file(records * NodeRecordSize + (size % CompactRecordSize) * 87, 0);
  for (size_t r = 0; r < records; ++r) {
    const uint8_t* in = data + r * CompactRecordSize;
    uint8_t* out = file.data() + r * NodeRecordSize;
    ReachNode node;
    node.Transition = Word(in + 1);
    node.Condition = static_cast<NodeCondition>(Word(in + 3));
    node.Ancestor = Word(in + 5);
    node.Level = Word(in + 7);
    node.Number = Word(in + 9);
    for (int k = 1; k <= Places; ++k) node.Marking[size_t(k)] = Word(in + 11 + 2 * size_t(k - 1));
    EncodeNode(node, Places, out);
    if (in[0] & 1) out[GraphRecord::MarkerOffset] = 0;
    if (in[0] & 2) out[GraphRecord::MarkingOffset] = 1;
    if (in[0] & 4) out[GraphRecord::MarkingOffset + 2 * (Places + 1)] = 1;
  }
  return file;
}

std::string TempName(const char* extension) {
  return (std::filesystem::temp_directory_path() / ("zandorim-fuzz-" + std::to_string(getpid()) + extension)).string();
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return static_cast<bool>(out);
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::error_code none;
  std::vector<uint8_t> bytes(std::filesystem::file_size(path, none));
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  return bytes;
}

// The viewer's reading: every record drawn, the nodes the pointer can reach kept, and the
// text of each of those as the node inspection shows it.
void ReadAsTheViewerDoes(const std::string& path, size_t records) {
  RecordingPainter painter;
  GraphReadSummary summary;
  const DrawnNodes nodes = LoadAndDrawGraph(path, painter, &summary);
  FuzzCheck(summary.Records <= records, "the viewer reads only whole records");
  for (int level = DrawnNodes::FirstLevel; level <= DrawnNodes::LastLevel; ++level) {
    for (int number = DrawnNodes::FirstNumber; number <= DrawnNodes::LastNumber; ++number) {
      if (const DrawnNode* node = nodes.Hit(NodeX(number), NodeY(level))) {
        FuzzCheck(!InspectNodeText(*node, Places).empty(), "a node pointed at is described");
        FuzzCheck(!InspectNodeText(*node, MaxNetNodes).empty(), "a node is described for any net");
      }
    }
  }
}

// The viewer's index: every node found where the layout puts it (or a later node with its
// level and number), described from its record, and the drawing of any area the drawing of
// every node into it, however the runs of a level were cut short.
void IndexAsTheViewerDoes(const std::string& path, size_t records) {
  const GraphIndex index = GraphIndex::Read(path);
  FuzzCheck(index.NodeCount() <= records, "the index holds only whole records");
  for (uint64_t i = 0; i < index.NodeCount(); ++i) {
    const GraphNodeFields node = index.Node(i);
    const auto found = index.NodeAt(node.Level, node.Number);
    FuzzCheck(!found || (*found >= i && index.Node(*found).Number == node.Number), "a node is found by its number");
    FuzzCheck(index.Inspect(i).has_value(), "a node's record is read back");
  }
  const int widest = static_cast<int>(std::min<int64_t>(index.MaxNumber(), 2000)) * NodeColumnWidth;
  for (const int left : {-200, 0, 100, 1000, widest / 2, widest - 300}) {
    const PictureBox area{left, 0, left + 400, NodeY(std::min(index.MaxLevel(), 40)) + 100};
    RecordingPainter drawn, every;
    index.Draw(drawn, area);
    every.SelectPen(GraphLinePen);
    for (uint64_t i = 0; i < index.NodeCount(); ++i) DrawGraphNodeIn(every, index.Node(i), area);
    FuzzCheck(drawn.Calls == every.Calls, "an area shows what drawing every node into it shows");
  }
}

}  // namespace

}  // namespace zandorim

using namespace zandorim;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string graphFile = TempName(".grp");
  static const std::string linkFile = TempName(".lph");
  const std::vector<uint8_t> bytes = GraphFileOf(data, size);
  FuzzCheck(WriteFile(graphFile, bytes), "the GraphFile can be written");

  ReadAsTheViewerDoes(graphFile, bytes.size() / NodeRecordSize);
  IndexAsTheViewerDoes(graphFile, bytes.size() / NodeRecordSize);

  // Continue by one level from whatever it finds sound.
  const std::unique_ptr<NetStructure> net =
      ParseNetText("NET 6 4 1 0 0 2 1 0  p1 | p2 |  p2 p4 | p1 p3 |  p3 p5 | p6 p4 |  p6 | p5 |").ValueOr(nullptr);
  const BuildSummary summary = ReachBuild(*net, {BuildMode::ToLevel, 1, graphFile, linkFile, true}).Run();
  FuzzCheck(MadeAGraph(summary.Stop), "Continue builds");
  FuzzCheck(summary.ResumedLevels >= 0 && summary.ResumedLevels <= MaxLevels, "at most 999 levels are taken");
  // The levels taken are the leading records of levels 1..ResumedLevels.
  size_t kept = 0;
  while (kept < bytes.size() / NodeRecordSize) {
    const int16_t level = GraphRecord(&bytes[kept * NodeRecordSize]).Level();
    if (level < 1 || level > summary.ResumedLevels) break;
    ++kept;
  }
  const std::vector<uint8_t> after = ReadFile(graphFile);
  const auto keptBytes = std::ptrdiff_t(kept * NodeRecordSize);
  FuzzCheck(after.size() >= size_t(keptBytes) && std::equal(bytes.begin(), bytes.begin() + keptBytes, after.begin()),
            "the levels resumed from stay in place");
  return 0;
}
