#include "viewer/ScaledGraphDrawing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "net/NetStructure.h"
#include "viewer/DrawnNode.h"

namespace zandorim {

namespace {

constexpr int LabelHeight = 16;
constexpr int LabelOffset = 3;  // from the line's middle, as at normal size
constexpr int MaxLabelChars = 7;  // "t-32768"
constexpr int MaxLabelWidth = MaxLabelChars * LabelCharWidth;
constexpr int SmallestHitBox = 5;
constexpr int FramedMark = 6;  // marks from this side on are circles with a frame
// A line flatter than 1 in this many pixels is left out (DrawLinesAndLabels).
constexpr int64_t FlattestLine = 32;
// Zoomed out, lines crowd round the marks: grey lets the marks stand out.
constexpr PenStyle ZoomedLinePen = PenStyle::Grey;

int Clamp(double value, int low, int high) {
  return static_cast<int>(std::clamp(std::floor(value), static_cast<double>(low), static_cast<double>(high)));
}

BrushStyle MarkBrush(int16_t condition, bool framed) {
  switch (condition) {
    case 0: return framed ? BrushStyle::LightGrey : BrushStyle::MarkGrey;
    case 1: return framed ? BrushStyle::Green : BrushStyle::MarkGreen;
    case 2: return BrushStyle::Blue;
    case 3: return BrushStyle::Red;
    default: return framed ? BrushStyle::Null : BrushStyle::Black;
  }
}

constexpr BrushStyle BandBrushes[5] = {BrushStyle::MarkGrey, BrushStyle::MarkGreen, BrushStyle::Blue, BrushStyle::Red,
                                       BrushStyle::Black};

// The rows of a band column given to each condition: in proportion to the counts, largest
// remainders first, and at least one for every condition present while there is room.
std::array<int, 5> ShareRows(const std::array<uint64_t, 5>& counts, int rows) {
  std::array<int, 5> share{};
  uint64_t total = 0;
  int present = 0;
  for (uint64_t c : counts) {
    total += c;
    present += c > 0;
  }
  if (total == 0) return share;
  std::array<double, 5> exact{};
  int given = 0;
  for (size_t k = 0; k < 5; ++k) {
    exact[k] = static_cast<double>(rows) * static_cast<double>(counts[k]) / static_cast<double>(total);
    share[k] = static_cast<int>(exact[k]);
    if (counts[k] > 0 && share[k] == 0 && present <= rows) share[k] = 1;
    given += share[k];
  }
  while (given > rows) {  // the minimums took rows from the largest
    const auto most = std::max_element(share.begin(), share.end());
    --*most;
    --given;
  }
  while (given < rows) {
    size_t best = 0;
    double bestRest = -1;
    for (size_t k = 0; k < 5; ++k)
      if (counts[k] > 0 && exact[k] - share[k] > bestRest) {
        bestRest = exact[k] - share[k];
        best = k;
      }
    ++share[best];
    ++given;
  }
  return share;
}

std::string LabelText(const GraphNodeFields& node) { return TransitionName(node.Transition); }
int LabelWidth(const std::string& text) { return static_cast<int>(text.size()) * LabelCharWidth; }

// The level's index in the graph's levels, or -1.
int LevelIndex(const GraphIndex& index, int64_t level) {
  const std::vector<GraphLevel>& levels = index.Levels();
  const auto it = std::lower_bound(levels.begin(), levels.end(), level,
                                   [](const GraphLevel& run, int64_t l) { return run.Level < l; });
  return it != levels.end() && it->Level == level ? static_cast<int>(it - levels.begin()) : -1;
}

// The nodes of the level (an index into Levels()) numbered first..last; the whole level when
// its numbers are not its positions.
NodeRange NodesOfNumbers(const GraphIndex& index, size_t level, int64_t first, int64_t last) {
  if (last < first) return {};
  return index.NodesCentredIn(level, first * NodeColumnWidth, last * NodeColumnWidth + 1);
}

class ScaledDrawing {
 public:
  ScaledDrawing(Painter& painter, const GraphIndex& index, GraphScale scale, PictureBox area)
      : painter_(painter), index_(index), layout_(scale), area_(area) {}

  void Draw() {
    painter_.SelectPen(ZoomedLinePen);
    const std::vector<GraphLevel>& levels = index_.Levels();
    for (size_t i = 0; i < levels.size(); ++i) {
      if (layout_.AsBand(levels[i]))
        DrawBand(i, levels[i]);
      else
        DrawNodes(i, levels[i]);
    }
  }

 private:
  bool RowsReach(int64_t top, int64_t bottom) const { return bottom > area_.Top && top < area_.Bottom; }

  void DrawBand(size_t i, const GraphLevel& level) {
    const int64_t top = layout_.BandTop(level.Level);
    if (!RowsReach(top, top + layout_.BandHeight)) return;
    const int64_t end = std::min<int64_t>(area_.Right, layout_.CentreX(static_cast<int64_t>(level.Count)) + 1);
    for (int64_t column = std::max<int64_t>(area_.Left, 0); column < end; ++column) {
      const auto [first, last] = layout_.NumbersOfColumn(column);
      const NodeRange nodes = NodesOfNumbers(index_, i, first, last);
      if (nodes.Empty()) continue;
      const std::array<int, 5> rows = ShareRows(index_.CountConditions(nodes), layout_.BandHeight);
      int64_t y = top;
      for (size_t k = 0; k < 5; ++k) {
        if (rows[k] == 0) continue;
        painter_.FillBox(Box(column, y, column + 1, y + rows[k]), BandBrushes[k]);
        y += rows[k];
      }
    }
  }

  void DrawNodes(size_t i, const GraphLevel& level) {
    const int64_t top = layout_.MarkTop(level.Level);
    const std::vector<GraphLevel>& levels = index_.Levels();
    const bool parentBand = i > 0 && levels[i - 1].Level == level.Level - 1 && layout_.AsBand(levels[i - 1]);
    const int64_t parentBottom = parentBand ? layout_.BandTop(level.Level - 1) + layout_.BandHeight
                                            : layout_.MarkTop(level.Level - 1) + layout_.Mark;
    // Lines need rows between the levels' marks; fitted very deep trees leave none.
    if (level.Level > 1 && top > parentBottom && RowsReach(parentBottom - 1, top + 1))
      DrawLinesAndLabels(i, level, parentBottom, top);
    if (!RowsReach(top, top + layout_.Mark) || HiddenByNext(i)) return;
    const double pitch = layout_.PitchX;
    const NodeRange nodes = NodesOfNumbers(index_, i, static_cast<int64_t>(std::floor((area_.Left - layout_.Mark) / pitch)) - 1,
                                           static_cast<int64_t>(std::ceil((area_.Right + layout_.Mark) / pitch)) + 1);
    const bool framed = layout_.Mark >= FramedMark;
    for (uint64_t n = nodes.First; n < nodes.Last; ++n) {
      const GraphNodeFields node = index_.Node(n);
      const int64_t left = layout_.CentreX(node.Number) - layout_.Mark / 2;
      if (left >= area_.Right || left + layout_.Mark <= area_.Left) continue;
      const PictureBox mark = Box(left, top, left + layout_.Mark, top + layout_.Mark);
      const BrushStyle fill = MarkBrush(node.Condition, framed);
      if (!framed) {
        painter_.FillBox(mark, fill);
        continue;
      }
      if (fill != BrushStyle::Null) painter_.FillEllipse(mark, fill);
      painter_.FrameEllipse(mark, BrushStyle::Black, 1, 1);
    }
  }

  // Whether the next level's marks, drawn later on the same rows, cover all of this level's:
  // both in number order, the next at least as wide (levels closer than a pixel).
  bool HiddenByNext(size_t i) const {
    const std::vector<GraphLevel>& levels = index_.Levels();
    if (i + 1 >= levels.size()) return false;
    const GraphLevel &level = levels[i], &next = levels[i + 1];
    return level.Ordered && next.Ordered && next.Count >= level.Count && !layout_.AsBand(next) &&
           layout_.MarkTop(next.Level) == layout_.MarkTop(level.Level);
  }

  // The lines of the level's nodes to their parents, and the labels that fit. A line flatter
  // than 1 in FlattestLine is left out, with its label: zoomed out, such lines run across the
  // pane by the ten thousand and would only grey it over.
  void DrawLinesAndLabels(size_t i, const GraphLevel& level, int64_t parentBottom, int64_t top) {
    const int64_t labelTop = static_cast<int64_t>(std::floor((level.Level * 70.0 - 27) * layout_.Scale.Y)) - LabelHeight / 2;
    const bool labelsFit = labelTop > parentBottom && labelTop + LabelHeight < top;
    const int64_t widest = FlattestLine * std::max<int64_t>(1, top - parentBottom);
    const int64_t slack = labelsFit ? LabelOffset + MaxLabelWidth : 1;
    // The children centred within the widest line (and a label) of the area.
    const int64_t first = layout_.FirstNumberIn(area_.Left - widest - slack);
    const int64_t last = layout_.FirstNumberIn(area_.Right + widest + 1);
    const NodeRange nodes = NodesOfNumbers(index_, i, first, last);
    for (uint64_t n = nodes.First; n < nodes.Last; ++n) {
      const GraphNodeFields node = index_.Node(n);
      const int64_t childX = layout_.CentreX(node.Number), parentX = layout_.CentreX(node.Ancestor);
      if (std::abs(childX - parentX) > widest) continue;
      if (std::min(childX, parentX) >= area_.Right || std::max(childX, parentX) + slack <= area_.Left) continue;
      painter_.Line(Point(childX, top), Point(parentX, parentBottom));
      if (labelsFit) DrawLabelIfFree(level, n, node, labelTop);
    }
  }

  void DrawLabelIfFree(const GraphLevel& level, uint64_t n, const GraphNodeFields& node, int64_t labelTop) {
    const std::string text = LabelText(node);
    const int64_t left = LabelLeft(node), right = left + LabelWidth(text);
    if (left >= area_.Right || right <= area_.Left) return;
    // Label boxes move right with reading order; only those within a label's width can touch.
    for (uint64_t m = n; m > level.First;) {
      const GraphNodeFields other = index_.Node(--m);
      const int64_t otherLeft = LabelLeft(other);
      if (otherLeft + MaxLabelWidth < left) break;
      if (otherLeft + LabelWidth(LabelText(other)) >= left) return;
    }
    if (n + 1 < level.First + level.Count && LabelLeft(index_.Node(n + 1)) <= right) return;
    painter_.TextOut(Point(left, labelTop), text);
  }

  int64_t LabelLeft(const GraphNodeFields& node) const {
    const double middle = static_cast<double>(node.Number + node.Ancestor) * NodeColumnWidth / 2.0;
    return static_cast<int64_t>(std::floor(middle * layout_.Scale.X)) + LabelOffset;
  }

  static PicturePoint Point(int64_t x, int64_t y) { return {static_cast<int>(x), static_cast<int>(y)}; }
  static PictureBox Box(int64_t l, int64_t t, int64_t r, int64_t b) {
    return {static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b)};
  }

  Painter& painter_;
  const GraphIndex& index_;
  ScaledLayout layout_;
  PictureBox area_;
};

// The run [start, start + size) grown to at least the smallest hit box, and whether v lies in it.
bool InHitRun(int64_t v, int64_t start, int size) {
  const int grow = size < SmallestHitBox ? (SmallestHitBox - size + 1) / 2 : 0;
  return v >= start - grow && v < start + size + grow;
}

}  // namespace

ScaledLayout::ScaledLayout(GraphScale scale)
    : Scale(scale), PitchX(NodeColumnWidth * scale.X), PitchY(NodeLevelHeight * scale.Y), Bands(PitchX < 4) {
  Mark = Clamp(2 * NodeRadius * std::min(scale.X, scale.Y), 3, 2 * NodeRadius);
  Mark = std::max(1, std::min(Mark, static_cast<int>(PitchY) - 1));
  if (!Bands) Mark = std::max(1, std::min(Mark, static_cast<int>(PitchX) - 1));
  BandHeight = Clamp(PitchY / 2, 1, 2 * NodeRadius);
}

int64_t ScaledLayout::CentreX(int64_t number) const {
  return static_cast<int64_t>(std::floor(static_cast<double>(number) * PitchX));
}

int64_t ScaledLayout::CentreY(int64_t level) const {
  return static_cast<int64_t>(std::floor(static_cast<double>(level) * PitchY));
}

std::pair<int64_t, int64_t> ScaledLayout::NumbersOfColumn(int64_t column) const {
  const int64_t first = FirstNumberIn(column), next = FirstNumberIn(column + 1);
  if (first < next) return {first, next - 1};
  return {next - 1, next};  // a column between two centres shows both neighbours
}

int64_t ScaledLayout::FirstNumberIn(int64_t column) const {
  // The least n with ⌊n × PitchX⌋ >= column, found from the estimate and checked as CentreX counts.
  int64_t n = static_cast<int64_t>(std::ceil(static_cast<double>(column) / PitchX));
  while (n > 0 && CentreX(n - 1) >= column) --n;
  while (CentreX(n) < column) ++n;
  return n;
}

void DrawGraphAtScale(Painter& painter, const GraphIndex& index, GraphScale scale, PictureBox area) {
  ScaledDrawing(painter, index, scale, area).Draw();
}

std::optional<uint64_t> HitAtScale(const GraphIndex& index, GraphScale scale, int64_t viewX, int64_t viewY) {
  if (scale.Enlarges()) {
    const auto picture = [](int64_t v, double factor) { return static_cast<int64_t>(std::floor(static_cast<double>(v) / factor)); };
    return index.Hit(picture(viewX, scale.X), picture(viewY, scale.Y));
  }
  const ScaledLayout layout(scale);
  const int64_t level = static_cast<int64_t>(std::floor(static_cast<double>(viewY) / layout.PitchY + 0.5));
  const int i = level < 1 ? -1 : LevelIndex(index, level);
  if (i < 0) return std::nullopt;
  const GraphLevel& run = index.Levels()[static_cast<size_t>(i)];
  if (!layout.AsBand(run)) {
    if (!InHitRun(viewY, layout.MarkTop(level), layout.Mark)) return std::nullopt;
    const int64_t number = static_cast<int64_t>(std::floor(static_cast<double>(viewX) / layout.PitchX + 0.5));
    const NodeRange near = NodesOfNumbers(index, static_cast<size_t>(i), number - 1, number + 1);
    std::optional<uint64_t> hit;  // of two nodes at one place the one read later, as at normal size
    for (uint64_t n = near.First; n < near.Last; ++n)
      if (InHitRun(viewX, layout.CentreX(index.Node(n).Number) - layout.Mark / 2, layout.Mark)) hit = n;
    return hit;
  }
  if (!InHitRun(viewY, layout.BandTop(level), layout.BandHeight)) return std::nullopt;
  const auto [first, last] = layout.NumbersOfColumn(viewX);
  const NodeRange nodes = NodesOfNumbers(index, static_cast<size_t>(i), first, last);
  if (nodes.Empty()) return std::nullopt;
  return nodes.First + (nodes.Size() - 1) / 2;
}

}  // namespace zandorim
