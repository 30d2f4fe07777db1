/*
 * Answers questions about a finished index: which node stands at a place, which nodes touch an
 * area, and what a node's record holds. Nodes are addressed by their position in reading order;
 * levels_ cuts that sequence into runs sorted by level, and stored_ runs parallel to levels_.
 * Lookups halve levels_ first, then get the node by arithmetic, or from the stored tables where a
 * level's numbers are not its positions. Draw narrows by rows, then by columns, and leaves the
 * exact test to DrawGraphNodeIn. The methods here are const, and only ReadRecord touches the file.
 */
#include "viewer/GraphIndex.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "viewer/LoadAndDrawGraph.h"

namespace zandorim {

namespace {
// The centre nearest to p along one axis of spacing `step` whose square holds p, or -1.
long long SquareAt(long long p, int step) {
  // Division rounds toward zero, so without this test p = -9 would land on centre 0. With step 45,
  // p = 53 gives k = 1 and is still inside that square, while p = 54 lies between squares and
  // gives -1.
  if (p < -NodeRadius) return -1;
  const long long k = (p + NodeRadius) / step;
  return p <= k * step + NodeRadius ? k : -1;
}

// How far a node's drawing reaches beyond its line: the circle 8 pixels to either side, the
// label, which starts at most 3 pixels right of the line's right end and is narrower than
// eight characters of 16 pixels.
constexpr long long CircleReach = NodeRadius + 1;
constexpr long long LabelReach = 3 + 8 * 16 + 1;

std::string Grouped(uint64_t n) {
  std::string digits = std::to_string(n);
  // The index is signed so that numbers of fewer than three digits skip the loop instead of
  // wrapping. Working from the right keeps the remaining positions valid: 1234567 becomes 1234,567
  // and then 1,234,567.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
  return digits;
}
}  // namespace

// Finds the first level that starts past the index and steps back one: with levels starting at 0,
// 1 and 4, index 3 belongs to the second. The index must be below NodeCount(), which is not
// checked; on an empty index the subtraction would wrap.
size_t GraphIndex::LevelOf(uint64_t index) const {
  const auto it = std::upper_bound(levels_.begin(), levels_.end(), index,
                                   [](uint64_t i, const GraphLevel& level) { return i < level.First; });
  return static_cast<size_t>(it - levels_.begin()) - 1;
}

int64_t GraphIndex::NumberOf(size_t level, uint64_t index) const {
  const uint64_t k = index - levels_[level].First;
  return stored_[level] ? stored_[level]->Numbers[k] : static_cast<int64_t>(k) + 1;
}

GraphNodeFields GraphIndex::Node(uint64_t index) const {
  const size_t level = LevelOf(index);
  const IndexedNode& node = nodes_[index];
  return {node.Transition, node.Condition, node.Ancestor, static_cast<int16_t>(levels_[level].Level),
          static_cast<int32_t>(NumberOf(level, index))};
}

// Levels may have gaps, so the level found must be compared for equality. The result points into
// levels_, which lets NodeAt derive the matching slot of stored_ from it.
const GraphLevel* GraphIndex::FindLevel(long long level) const {
  const auto it = std::lower_bound(levels_.begin(), levels_.end(), level,
                                   [](const GraphLevel& run, long long l) { return run.Level < l; });
  return it != levels_.end() && it->Level == level ? &*it : nullptr;
}

std::optional<uint64_t> GraphIndex::NodeAt(long long level, long long number) const {
  const GraphLevel* run = FindLevel(level);
  if (!run) return std::nullopt;
  if (const auto& stored = stored_[static_cast<size_t>(run - levels_.data())]) {
    // Negative stored numbers are not entered in ByNumber, so they cannot be looked up; the sign
    // is tested before the cast.
    if (number < 0 || static_cast<size_t>(number) >= stored->ByNumber.size()) return std::nullopt;
    const uint32_t node = stored->ByNumber[static_cast<size_t>(number)];
    if (node == NoNode) return std::nullopt;
    return node;
  }
  if (number < 1 || static_cast<uint64_t>(number) > run->Count) return std::nullopt;
  return run->First + static_cast<uint64_t>(number) - 1;
}

// The squares are 17 pixels wide and centres at least 45 apart, so a point lies in one square at
// most. Row or column 0 passes this test and is left to NodeAt to settle.
std::optional<uint64_t> GraphIndex::Hit(long long px, long long py) const {
  const long long number = SquareAt(px, NodeColumnWidth);
  const long long level = SquareAt(py, NodeLevelHeight);
  if (number < 0 || level < 0) return std::nullopt;
  return NodeAt(level, number);
}

// Scans forward without wrapping round, so starting after the last node finds nothing. A given
// `after` must be the index of a node.
std::optional<uint64_t> GraphIndex::NextWithCondition(std::optional<uint64_t> after, int16_t condition) const {
  const auto found = std::find_if(nodes_.begin() + static_cast<std::ptrdiff_t>(after ? *after + 1 : 0), nodes_.end(),
                                  [&](const IndexedNode& node) { return node.Condition == condition; });
  if (found == nodes_.end()) return std::nullopt;
  return static_cast<uint64_t>(found - nodes_.begin());
}

NodeRange GraphIndex::NodesReaching(size_t level, long long left, long long right) const {
  const GraphLevel& run = levels_[level];
  if (!run.Ordered) return {run.First, run.First + run.Count};
  // Numbers and parents rise along the level, so the leftmost and the rightmost column a
  // node reaches do too: the nodes reaching into the columns are one run, found by halving.
  const bool lines = run.Level != 1;
  // A line spans the columns between node and parent, so the smaller number decides. On level 1 no
  // line is drawn and the parent is ignored. Node 3 with parent 1 reaches from 36 to 267, the
  // right side counting the label's widest extent.
  const auto leftmost = [&](uint64_t k) {
    const long long n = static_cast<long long>(k) + 1;
    const long long a = lines ? std::min<long long>(n, nodes_[run.First + k].Ancestor) : n;
    return a * NodeColumnWidth - CircleReach;
  };
  const auto rightmost = [&](uint64_t k) {
    const long long n = static_cast<long long>(k) + 1;
    if (!lines) return n * NodeColumnWidth + CircleReach;
    return std::max<long long>(n, nodes_[run.First + k].Ancestor) * NodeColumnWidth + LabelReach;
  };
  uint64_t low = 0, high = run.Count;  // the first node whose rightmost column reaches past left
  while (low < high) {
    const uint64_t mid = low + (high - low) / 2;
    if (rightmost(mid) <= left) low = mid + 1; else high = mid;
  }
  uint64_t end = run.Count;  // the first node whose leftmost column lies at or past right
  // Starting at low keeps end from falling below it, so the range is at worst empty.
  for (uint64_t lo = low; lo < end;) {
    const uint64_t mid = lo + (end - lo) / 2;
    if (leftmost(mid) < right) lo = mid + 1; else end = mid;
  }
  return {run.First + low, run.First + end};
}

NodeRange GraphIndex::NodesCentredIn(size_t level, long long left, long long right) const {
  const GraphLevel& run = levels_[level];
  if (!run.Ordered) return {run.First, run.First + run.Count};
  // Centres n × 45 with left <= n × 45 < right, numbers 1..Count.
  const auto firstAtOrPast = [](long long x) {
    // Rounds up to the next centre: left = 46 gives 2 and right = 136 gives 4, which selects
    // numbers 2 and 3.
    return x <= 0 ? 0LL : (x + NodeColumnWidth - 1) / NodeColumnWidth;
  };
  const long long count = static_cast<long long>(run.Count);
  const long long first = std::clamp(firstAtOrPast(left), 1LL, count + 1);
  // Clamping from first upward makes a right edge before the left one yield an empty range.
  const long long last = std::clamp(firstAtOrPast(right), first, count + 1);
  return {run.First + static_cast<uint64_t>(first - 1), run.First + static_cast<uint64_t>(last - 1)};
}

void GraphIndex::Draw(Painter& painter, PictureBox area) const {
  // A node of level l draws within the rows l × 70 - 62 (its line's top) to l × 70 + 8.
  const auto first = std::lower_bound(levels_.begin(), levels_.end(), area.Top, [](const GraphLevel& run, int top) {
    return static_cast<long long>(NodeY(run.Level)) + NodeRadius < top;
  });
  // DrawGraphNodeIn relies on this pen for its lines, so it is selected before the first node.
  painter.SelectPen(GraphLinePen);
  for (auto run = first; run != levels_.end(); ++run) {
    // Levels rise, so once the top of a level's lines lies below the area, no later level can
    // reach it.
    if (static_cast<long long>(NodeY(run->Level)) - NodeLevelHeight + NodeRadius > area.Bottom) break;
    const size_t level = static_cast<size_t>(run - levels_.begin());
    const NodeRange nodes = NodesReaching(level, area.Left, area.Right);
    for (uint64_t i = nodes.First; i < nodes.Last; ++i) {
      const IndexedNode& node = nodes_[i];
      // Built here instead of through Node(), which would search for the level again for each
      // node.
      const GraphNodeFields fields{node.Transition, node.Condition, node.Ancestor, static_cast<int16_t>(run->Level),
                                   static_cast<int32_t>(NumberOf(level, i))};
      DrawGraphNodeIn(painter, fields, area);
    }
  }
}

std::array<uint64_t, 5> GraphIndex::CountConditions(NodeRange nodes) const {
  std::array<uint64_t, 5> counts{};
  for (uint64_t i = nodes.First; i < nodes.Last; ++i) {
    const int16_t condition = nodes_[i].Condition;
    ++counts[condition >= 0 && condition < 4 ? static_cast<size_t>(condition) : 4];
  }
  return counts;
}

// Reads at an explicit offset, leaving the stream's position alone. A read may return fewer bytes
// than asked, hence the loop; an interrupted one is repeated, and an error or the end of the file
// gives false, with the buffer possibly part filled. An index made by OfRecords has no file and
// gives false at once.
bool GraphIndex::ReadRecord(uint64_t index, std::vector<uint8_t>& record) const {
  if (!file_ || index >= nodes_.size()) return false;
  record.resize(NodeRecordSize);
  for (size_t got = 0; got < NodeRecordSize;) {
    const ssize_t n = ::pread(::fileno(file_.get()), record.data() + got, NodeRecordSize - got,
                              static_cast<off_t>(index * NodeRecordSize + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += size_t(n);
  }
  return true;
}

std::optional<DrawnNode> GraphIndex::Inspect(uint64_t index) const {
  std::vector<uint8_t> record;
  if (!ReadRecord(index, record)) return std::nullopt;
  // The fields are the ones read when the index was made; only the marking comes from the file.
  return MakeDrawnNode(Node(index), GraphRecord(record.data()));
}

// Counts capacity, not size, since spare room is held too. The object itself is left out.
size_t GraphIndex::MemoryBytes() const {
  size_t bytes = nodes_.capacity() * sizeof(IndexedNode) + levels_.capacity() * sizeof(GraphLevel) +
                 stored_.capacity() * sizeof(stored_[0]);
  for (const auto& stored : stored_)
    if (stored)
      bytes += sizeof(*stored) + stored->Numbers.capacity() * sizeof(int16_t) +
               stored->ByNumber.capacity() * sizeof(uint32_t);
  return bytes;
}

std::string GraphCountText(uint64_t nodes, int levels) {
  return Grouped(nodes) + (nodes == 1 ? " node, " : " nodes, ") + Grouped(static_cast<uint64_t>(levels)) +
         (levels == 1 ? " level" : " levels");
}

}  // namespace zandorim
