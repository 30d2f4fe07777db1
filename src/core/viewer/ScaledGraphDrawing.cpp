#include "viewer/ScaledGraphDrawing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "viewer/DrawnNode.h"

namespace {

constexpr int LabelHeight = 16;
constexpr int LabelOffset = 3;  // from the line's middle, as at normal size
constexpr int MaxLabelChars = 7;  // "t-32768"
constexpr int MaxLabelWidth = MaxLabelChars * LabelCharWidth;
constexpr int SmallestHitBox = 5;
constexpr int FramedMark = 6;  // marks from this side on are circles with a frame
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
std::array<int, 5> ShareRows(const ConditionCounts& counts, int rows) {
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

std::string LabelText(const GraphNodeFields& node) { return "t" + std::to_string(node.Transition); }
int LabelWidth(const std::string& text) { return static_cast<int>(text.size()) * LabelCharWidth; }

// The level's index in the graph's levels, or -1.
int LevelIndex(const GraphIndex& index, int64_t level) {
  int low = 0, high = index.LevelCount();
  while (low < high) {
    const int mid = (low + high) / 2;
    if (index.LevelAt(mid).Level < level)
      low = mid + 1;
    else
      high = mid;
  }
  return low < index.LevelCount() && index.LevelAt(low).Level == level ? low : -1;
}

class ScaledDrawing {
 public:
  ScaledDrawing(Painter& painter, const GraphIndex& index, GraphScale scale, PictureBox area)
      : painter_(painter), index_(index), layout_(scale), area_(area) {}

  void Draw() {
    painter_.SelectPen(ZoomedLinePen);
    for (int i = 0; i < index_.LevelCount(); ++i) {
      const GraphLevelInfo level = index_.LevelAt(i);
      if (layout_.AsBand(level))
        DrawBand(i, level);
      else
        DrawNodes(i, level);
    }
  }

 private:
  bool RowsReach(int64_t top, int64_t bottom) const { return bottom > area_.Top && top < area_.Bottom; }

  void DrawBand(int i, const GraphLevelInfo& level) {
    const int64_t top = layout_.BandTop(level.Level);
    if (!RowsReach(top, top + layout_.BandHeight)) return;
    const int64_t end = std::min<int64_t>(area_.Right, layout_.CentreX(level.MaxNumber) + 1);
    for (int64_t column = std::max<int64_t>(area_.Left, 0); column < end; ++column) {
      const auto [first, last] = layout_.NumbersOfColumn(column);
      const auto [begin, end] = index_.NodesOfNumbers(i, first, last);
      if (begin == end) continue;
      const std::array<int, 5> rows = ShareRows(index_.CountConditions(begin, end), layout_.BandHeight);
      int64_t y = top;
      for (size_t k = 0; k < 5; ++k) {
        if (rows[k] == 0) continue;
        painter_.FillBox(Box(column, y, column + 1, y + rows[k]), BandBrushes[k]);
        y += rows[k];
      }
    }
  }

  void DrawNodes(int i, const GraphLevelInfo& level) {
    const int64_t top = layout_.MarkTop(level.Level);
    const bool parentBand = i > 0 && index_.LevelAt(i - 1).Level == level.Level - 1 && layout_.AsBand(index_.LevelAt(i - 1));
    const int64_t parentBottom = parentBand ? layout_.BandTop(level.Level - 1) + layout_.BandHeight
                                            : layout_.MarkTop(level.Level - 1) + layout_.Mark;
    if (level.Level > 1 && RowsReach(parentBottom - 1, top + 1)) DrawLinesAndLabels(level, parentBottom, top);
    if (!RowsReach(top, top + layout_.Mark)) return;
    const double pitch = layout_.PitchX;
    const auto [begin, end] = index_.NodesOfNumbers(i, static_cast<int64_t>(std::floor((area_.Left - layout_.Mark) / pitch)),
                                                    static_cast<int64_t>(std::ceil((area_.Right + layout_.Mark) / pitch)));
    const bool framed = layout_.Mark >= FramedMark;
    for (uint64_t n = begin; n < end; ++n) {
      const int64_t left = layout_.CentreX(index_.NumberOf(n)) - layout_.Mark / 2;
      const PictureBox mark = Box(left, top, left + layout_.Mark, top + layout_.Mark);
      const BrushStyle fill = MarkBrush(index_.Node(n).Condition, framed);
      if (!framed) {
        painter_.FillBox(mark, fill);
        continue;
      }
      if (fill != BrushStyle::Null) painter_.FillEllipse(mark, fill);
      painter_.FrameEllipse(mark, BrushStyle::Black, 1, 1);
    }
  }

  // The lines of the level's nodes to their parents, and the labels that fit.
  void DrawLinesAndLabels(const GraphLevelInfo& level, int64_t parentBottom, int64_t top) {
    const int64_t labelTop = static_cast<int64_t>(std::floor((level.Level * 70.0 - 27) * layout_.Scale.Y)) - LabelHeight / 2;
    const bool labelsFit = labelTop > parentBottom && labelTop + LabelHeight < top;
    // Within a level both ends of the lines move right with reading order, so the lines that
    // reach across the area's columns are one run of nodes.
    const uint64_t first = level.First, end = level.First + level.Count;
    const int64_t slack = labelsFit ? LabelOffset + MaxLabelWidth : 1;
    uint64_t low = first, high = end;
    while (low < high) {
      const uint64_t mid = low + (high - low) / 2;
      if (std::max(ChildX(mid), ParentX(mid)) + slack <= area_.Left)
        low = mid + 1;
      else
        high = mid;
    }
    for (uint64_t n = low; n < end; ++n) {
      const int64_t childX = ChildX(n), parentX = ParentX(n);
      if (std::min(childX, parentX) >= area_.Right) break;
      painter_.Line(Point(childX, top), Point(parentX, parentBottom));
      if (labelsFit) DrawLabelIfFree(level, n, labelTop);
    }
  }

  void DrawLabelIfFree(const GraphLevelInfo& level, uint64_t n, int64_t labelTop) {
    const std::string text = LabelText(index_.Node(n));
    const int64_t left = LabelLeft(n), right = left + LabelWidth(text);
    if (left >= area_.Right || right <= area_.Left) return;
    // Label boxes move right with reading order; only those within a label's width can touch.
    for (uint64_t m = n; m > level.First;) {
      --m;
      const int64_t otherLeft = LabelLeft(m);
      if (otherLeft + MaxLabelWidth < left) break;
      if (otherLeft + LabelWidth(LabelText(index_.Node(m))) >= left) return;
    }
    for (uint64_t m = n + 1; m < level.First + level.Count; ++m) {
      const int64_t otherLeft = LabelLeft(m);
      if (otherLeft > right) break;
      return;
    }
    painter_.TextOut(Point(left, labelTop), text);
  }

  int64_t ChildX(uint64_t n) const { return layout_.CentreX(index_.NumberOf(n)); }
  int64_t ParentX(uint64_t n) const { return layout_.CentreX(index_.AncestorOf(n)); }
  int64_t LabelLeft(uint64_t n) const {
    const double middle = static_cast<double>(index_.NumberOf(n) + index_.AncestorOf(n)) * NodeColumnWidth / 2.0;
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
  if (!layout.AsBand(index.LevelAt(i))) {
    if (!InHitRun(viewY, layout.MarkTop(level), layout.Mark)) return std::nullopt;
    const int64_t number = static_cast<int64_t>(std::floor(static_cast<double>(viewX) / layout.PitchX + 0.5));
    const auto [begin, end] = index.NodesOfNumbers(i, number - 1, number + 1);
    for (uint64_t n = begin; n < end; ++n)  // the pointer may lie nearer a lone node's mark than its number
      if (InHitRun(viewX, layout.CentreX(index.NumberOf(n)) - layout.Mark / 2, layout.Mark)) return n;
    return std::nullopt;
  }
  if (!InHitRun(viewY, layout.BandTop(level), layout.BandHeight)) return std::nullopt;
  const auto [first, last] = layout.NumbersOfColumn(viewX);
  const auto [begin, end] = index.NodesOfNumbers(i, first, last);
  if (begin == end) return std::nullopt;
  return begin + (end - begin - 1) / 2;
}
