#include "viewer/GraphIndex.h"

#include <algorithm>

#include "reach/GraphFile.h"
#include "viewer/LoadAndDrawGraph.h"

namespace {
// The centre nearest to p along one axis of spacing `step` whose square holds p, or -1.
long long SquareAt(long long p, int step) {
  if (p < -NodeRadius) return -1;
  const long long k = (p + NodeRadius) / step;
  return p <= k * step + NodeRadius ? k : -1;
}

std::string Grouped(uint64_t n) {
  std::string digits = std::to_string(n);
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
  return digits;
}
}  // namespace

GraphIndex GraphIndex::Read(const std::string& graphFile) {
  GraphIndex index;
  {
    GraphFileReader file(graphFile);
    int level = 1;
    while (const GraphRecord record = file.NextRecord()) {
      const GraphNodeFields fields = FieldsOfRecord(record);
      if (fields.Level < level) break;
      if (index.levels_.empty() || fields.Level != level)
        index.levels_.push_back({fields.Level, index.nodes_.size(), 0, {}});
      level = fields.Level;
      LevelRun& run = index.levels_.back();
      ++run.Count;
      if (fields.Number >= 0) {
        if (run.ByNumber.size() <= static_cast<size_t>(fields.Number)) run.ByNumber.resize(fields.Number + 1, NoNode);
        run.ByNumber[fields.Number] = static_cast<uint32_t>(index.nodes_.size());
        index.maxNumber_ = std::max<int>(index.maxNumber_, fields.Number);
      }
      index.nodes_.push_back(fields);
    }
  }
  for (LevelRun& run : index.levels_) run.ByNumber.shrink_to_fit();
  if (!index.nodes_.empty())
    index.file_.reset(std::fopen(graphFile.c_str(), "rb"), [](std::FILE* f) { if (f) std::fclose(f); });
  return index;
}

const GraphIndex::LevelRun* GraphIndex::FindLevel(long long level) const {
  const auto it = std::lower_bound(levels_.begin(), levels_.end(), level,
                                   [](const LevelRun& run, long long l) { return run.Level < l; });
  return it != levels_.end() && it->Level == level ? &*it : nullptr;
}

GraphLevelInfo GraphIndex::LevelAt(int i) const {
  const LevelRun& run = levels_[static_cast<size_t>(i)];
  const int64_t maxNumber = run.ByNumber.empty() ? 0 : static_cast<int64_t>(run.ByNumber.size()) - 1;
  return {run.Level, run.First, run.Count, maxNumber};
}

std::pair<uint64_t, uint64_t> GraphIndex::NodesOfNumbers(int i, int64_t first, int64_t last) const {
  const LevelRun& run = levels_[static_cast<size_t>(i)];
  const auto begin = nodes_.begin() + static_cast<std::ptrdiff_t>(run.First);
  const auto end = begin + static_cast<std::ptrdiff_t>(run.Count);
  const auto from = std::lower_bound(begin, end, first, [](const GraphNodeFields& node, int64_t n) { return node.Number < n; });
  const auto to = std::upper_bound(from, end, last, [](int64_t n, const GraphNodeFields& node) { return n < node.Number; });
  return {static_cast<uint64_t>(from - nodes_.begin()), static_cast<uint64_t>(to - nodes_.begin())};
}

ConditionCounts GraphIndex::CountConditions(uint64_t begin, uint64_t end) const {
  ConditionCounts counts{};
  for (uint64_t i = begin; i < end; ++i) {
    const int16_t condition = nodes_[i].Condition;
    ++counts[condition >= 0 && condition < 4 ? static_cast<size_t>(condition) : 4];
  }
  return counts;
}

std::optional<uint64_t> GraphIndex::Hit(long long px, long long py) const {
  const long long number = SquareAt(px, NodeColumnWidth);
  const long long level = SquareAt(py, NodeLevelHeight);
  if (number < 0 || level < 0) return std::nullopt;
  const LevelRun* run = FindLevel(level);
  if (!run || static_cast<size_t>(number) >= run->ByNumber.size()) return std::nullopt;
  const uint32_t node = run->ByNumber[static_cast<size_t>(number)];
  if (node == NoNode) return std::nullopt;
  return node;
}

void GraphIndex::Draw(Painter& painter, PictureBox area) const {
  // A node of level l draws within the rows l × 70 - 62 (its line's top) to l × 70 + 8.
  const auto first = std::lower_bound(levels_.begin(), levels_.end(), area.Top, [](const LevelRun& run, int top) {
    return static_cast<long long>(NodeY(run.Level)) + NodeRadius < top;
  });
  painter.SelectPen(GraphLinePen);
  for (auto run = first; run != levels_.end(); ++run) {
    if (static_cast<long long>(NodeY(run->Level)) - NodeLevelHeight + NodeRadius > area.Bottom) break;
    for (uint64_t i = run->First; i < run->First + run->Count; ++i) DrawGraphNodeIn(painter, nodes_[i], area);
  }
}

std::optional<DrawnNode> GraphIndex::Inspect(uint64_t index) const {
  if (!file_ || index >= nodes_.size()) return std::nullopt;
  std::vector<uint8_t> record(NodeRecordSize);
  if (fseeko(file_.get(), static_cast<off_t>(index * NodeRecordSize), SEEK_SET) != 0 ||
      std::fread(record.data(), 1, NodeRecordSize, file_.get()) != NodeRecordSize)
    return std::nullopt;
  // The fields are the ones read when the index was made; only the marking comes from the file.
  return MakeDrawnNode(nodes_[index], GraphRecord(record.data()));
}

std::string GraphCountText(uint64_t nodes, int levels) {
  return Grouped(nodes) + (nodes == 1 ? " node, " : " nodes, ") + Grouped(static_cast<uint64_t>(levels)) +
         (levels == 1 ? " level" : " levels");
}
