/*
 * Turns elements into Painter calls, with the geometry of lines, detours, arrowheads and labels
 * worked out from the end points of each edge. RedrawAll paints the whole picture: it first builds
 * lookup tables, then draws in array order, so later elements cover earlier ones. The functions
 * for a single edge or position get the same answers by scanning the element array. DrawingState
 * carries NearVertex and ReverseEdge from the tests to the drawing, so they must be set for an
 * edge before it is drawn.
 */
#include "editor/NetDrawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "draw/LineStepper.h"

namespace zandorim {

namespace {

// Drops the fraction on either side of zero: 2.7 gives 2 and -2.7 gives -2.
int Trunc(double v) { return static_cast<int>(v); }

// The unit direction from s to d and the unit normal on its right-hand side as seen on the
// screen (y grows downwards); only for s != d.
struct Direction {
  double Ux, Uy, Nx, Ny;
};
// From (0, 0) to (30, 40) the length is 50, the direction (0.6, 0.8) and the normal (-0.8, 0.6).
// Equal points would divide by zero, so callers return before this when s == d.
Direction DirectionOf(PicturePoint s, PicturePoint d) {
  const double dx = d.X - s.X;
  const double dy = d.Y - s.Y;
  const double length = std::sqrt(dx * dx + dy * dy);
  const double ux = dx / length;
  const double uy = dy / length;
  return {ux, uy, -uy, ux};
}

// The sum is truncated, not the offset: 100 moved by -2.1 is 97.9 and becomes 97, where truncating
// the offset first would give 98.
PicturePoint Along(PicturePoint p, double factor, double x, double y) {
  return {Trunc(p.X + factor * x), Trunc(p.Y + factor * y)};
}

// For an edge from (100, 100) to (200, 100) the number goes to (170, 100), or to (170, 140) when
// nearVertex is set, which is beside the line that DrawDetourEdge draws at y = 140.
PicturePoint MultiplicityPlace(bool nearVertex, PicturePoint d, const Direction& u) {
  PicturePoint l{d.X - Trunc(30 * u.Ux), d.Y - Trunc(30 * u.Uy)};
  if (nearVertex) l = {Trunc(l.X - 40 * u.Uy), Trunc(l.Y + 40 * u.Ux)};
  return l;
}

void WriteMultiplicity(Painter& painter, bool nearVertex, PicturePoint s, PicturePoint d, int count) {
  if (count < 2 || s == d) return;
  painter.TextOut(MultiplicityPlace(nearVertex, d, DirectionOf(s, d)), std::to_string(count));
}

void WriteMarking(Painter& painter, PicturePoint p, int16_t marking) {
  painter.MarkingTextOut({marking == Omega ? p.X - 5 : p.X - 4, p.Y - 8}, MarkingText(marking));
}

// The inside of the position at p cleared, and the marking of the position standing there
// (none when no position stands there).
void RefreshPositionWith(Painter& painter, PicturePoint p, const int16_t* marking) {
  // One pixel smaller than the circle of radius 10 on each side, so the outline survives the
  // clearing.
  painter.FillEllipse({p.X - 9, p.Y - 9, p.X + 9, p.Y + 9}, BrushStyle::White);
  if (marking) WriteMarking(painter, p, *marking);
}

// The points of the line from s to d that PassesNear tests: the 8th, the 16th, and so on.
std::vector<PicturePoint> TestedPoints(PicturePoint s, PicturePoint d) {
  // Counts as PassesNear does, and the two must stay in step for both tests to agree. A walk of 20
  // points yields the 8th and the 16th; one of fewer than 8 yields none, and such a line is near
  // nothing.
  std::vector<PicturePoint> points;
  int step = 0;
  StepLine(s, d, [&](int x, int y) {
    if (++step == 8) {
      step = 0;
      points.push_back({x, y});
    }
  });
  return points;
}

// The vertex centres sorted by x, so that a line looks only at the vertices in its x range.
class VertexIndex {
 public:
  // The centres are copied, so the index does not follow later changes to the elements. The sort
  // is what lets PassesNear use lower_bound.
  explicit VertexIndex(const TPointArray& elements) {
    for (const TPoint& e : elements)
      if (e.IsVertex()) centres_.push_back(Centre(e));
    std::sort(centres_.begin(), centres_.end(),
              [](PicturePoint a, PicturePoint b) { return a.X < b.X; });
  }

  bool PassesNear(PicturePoint s, PicturePoint d) const {
    const std::vector<PicturePoint> points = TestedPoints(s, d);
    if (points.empty()) return false;
    // The box around the tested points, widened by 15, rules out most vertices cheaply: points
    // with x from 108 to 196 leave only centres with x from 93 to 211 to look at.
    int left = points[0].X, right = left, top = points[0].Y, bottom = top;
    for (PicturePoint p : points) {
      left = std::min(left, p.X);
      right = std::max(right, p.X);
      top = std::min(top, p.Y);
      bottom = std::max(bottom, p.Y);
    }
    auto v = std::lower_bound(centres_.begin(), centres_.end(), left - 15,
                              [](PicturePoint c, int x) { return c.X < x; });
    for (; v != centres_.end() && v->X <= right + 15; ++v) {
      // A centre outside the box in y is skipped rather than ending the loop, because the order is
      // by x only. The edge's own ends are recognised by their coordinates.
      if (v->Y < top - 15 || v->Y > bottom + 15 || *v == s || *v == d) continue;
      for (PicturePoint p : points)
        if (std::abs(p.X - v->X) <= 15 && std::abs(p.Y - v->Y) <= 15) return true;
    }
    return false;
  }

 private:
  std::vector<PicturePoint> centres_;
};

// Element fields packed into one key, for counting edges and finding their opposites.
struct EndsKey {
  int16_t X1, Y1, X2, Y2, Kind;
  bool operator==(const EndsKey&) const = default;
};
// Each field goes through uint16_t, so a negative coordinate such as the -1 of a vertex's source
// end hashes as 65535. Collisions do no harm, since operator== decides.
struct EndsKeyHash {
  size_t operator()(const EndsKey& k) const {
    uint64_t h = static_cast<uint16_t>(k.X1);
    h = h * 65599 + static_cast<uint16_t>(k.Y1);
    h = h * 65599 + static_cast<uint16_t>(k.X2);
    h = h * 65599 + static_cast<uint16_t>(k.Y2);
    h = h * 65599 + static_cast<uint16_t>(k.Kind);
    return static_cast<size_t>(h ^ (h >> 29));
  }
};
constexpr int16_t AnyKind = 0;

}  // namespace

// Only ever sets NearVertex and never clears it, so hits from several probes add up until the
// caller resets the flag.
void PassesNear(DrawingState& state, int x, int y) {
  if (++state.ProbeStep < 8) return;
  state.ProbeStep = 0;
  if (std::abs(x - state.ProbePoint.X) <= 15 && std::abs(y - state.ProbePoint.Y) <= 15) state.NearVertex = true;
}

void ProbeLine(DrawingState& state, PicturePoint probe, PicturePoint s, PicturePoint d) {
  state.ProbePoint = probe;
  state.ProbeStep = 0;
  StepLine(s, d, [&state](int x, int y) { PassesNear(state, x, y); });
}

// Sorts all centres anew on each call, which suits a single edge; RedrawAll keeps one index for
// all its lines.
bool LinePassesNearVertex(const TPointArray& elements, PicturePoint s, PicturePoint d) {
  return VertexIndex(elements).PassesNear(s, d);
}

std::string VertexLabel(const TPoint& vertex) {
  return vertex.Kind == KindPosition ? PlaceName(vertex.Number) : TransitionName(vertex.Number);
}

std::string MarkingText(int16_t marking) { return marking == Omega ? "w" : std::to_string(marking); }

// The marking is used for a position only; a transition's Value is its angle and selects the
// shape.
void DrawVertexShape(Painter& painter, const TPoint& v, int16_t marking) {
  const int x = v.X1;
  const int y = v.Y1;
  PicturePoint label;
  if (v.Kind == KindPosition) {
    painter.Ellipse({x - 10, y - 10, x + 10, y + 10});
    WriteMarking(painter, {x, y}, marking);
    label = {x + 10, y + 5};
  } else if (v.Kind == KindTransition) {
    switch (v.Value) {
      case 0: painter.Ellipse({x, y - 10, x + 2, y + 10}); label = {x + 10, y + 5}; break;
      case 45: painter.Line({x - 7, y + 7}, {x + 7, y - 7}); label = {x + 5, y + 5}; break;
      case 90: painter.Ellipse({x - 12, y, x + 11, y + 2}); label = {x + 5, y + 5}; break;
      case 135: painter.Line({x - 7, y - 7}, {x + 7, y + 7}); label = {x + 5, y + 10}; break;
      default: return;
    }
  } else {
    return;
  }
  painter.TextOut(label, VertexLabel(v));
}

void DrawArrowhead(Painter& painter, PicturePoint a, PicturePoint b, int gap) {
  // The angle is kept between 0 and 90 degrees and the signs are applied afterwards; a vertical
  // line is taken apart because its slope would divide by zero.
  const double theta = a.X == b.X ? std::numbers::pi / 2
                                  : std::fabs(std::atan(static_cast<double>(a.Y - b.Y) / (a.X - b.X)));
  double dx = gap * std::cos(theta);
  double dy = gap * std::sin(theta);
  if (a.X < b.X) dx = -dx;
  if (a.Y < b.Y) dy = -dy;
  // From (100, 100) to (200, 100) with a gap of 12, dx is -12 and the tip is (188, 100). The
  // corners, 15 pixels back and 14 degrees to either side, come out at (174, 97) and (174, 103).
  const PicturePoint tip{b.X + Trunc(dx), b.Y + Trunc(dy)};

  const double alpha = 14 * std::numbers::pi / 180;
  const double xSign = tip.X > a.X ? -1 : 1;
  const double ySign = tip.Y > a.Y ? -1 : 1;
  const auto corner = [&](double angle) {
    return PicturePoint{tip.X + Trunc(xSign * 15 * std::cos(angle)), tip.Y + Trunc(ySign * 15 * std::sin(angle))};
  };
  const PicturePoint triangle[3] = {corner(theta - alpha), tip, corner(theta + alpha)};
  painter.FillPolygon(triangle, BrushStyle::Black);
}

void DrawStraightEdge(Painter& painter, const DrawingState& state, PicturePoint s, PicturePoint d, int gap) {
  if (s == d) return;  // no direction: nothing to draw
  // Opposite edges have opposite right-hand sides, so they part by 6 pixels: the edge from (100,
  // 100) to (200, 100) moves to y = 103 and its reverse to y = 97. Unmoved, they would lie on each
  // other.
  if (state.ReverseEdge) {
    const Direction u = DirectionOf(s, d);
    s = Along(s, 3, u.Nx, u.Ny);
    d = Along(d, 3, u.Nx, u.Ny);
  }
  painter.Line(s, d);
  DrawArrowhead(painter, s, d, gap);
}

void DrawDetourEdge(Painter& painter, PicturePoint s, PicturePoint d) {
  if (s == d) return;
  const Direction u = DirectionOf(s, d);
  // For s = (100, 100) and d = (200, 100) the circle centres are (100, 120) and (200, 120), and
  // the joining line runs at y = 140.
  const PicturePoint c1 = Along(s, 20, u.Nx, u.Ny);
  const PicturePoint s40 = Along(s, 40, u.Nx, u.Ny);
  painter.Arc({c1.X - 20, c1.Y - 20, c1.X + 20, c1.Y + 20}, s, s40);
  const PicturePoint c2 = Along(d, 20, u.Nx, u.Ny);
  const PicturePoint d40 = Along(d, 40, u.Nx, u.Ny);
  painter.Arc({c2.X - 20, c2.Y - 20, c2.X + 20, c2.Y + 20}, d40, d);
  painter.Line(s40, d40);
  // The head is aimed from a point beyond d, in the same example from (240, 120) to (203, 100), so
  // it points back at the vertex instead of along the straight line.
  DrawArrowhead(painter, Along(c2, 40, u.Ux, u.Uy), Along(d, 3, u.Ux, u.Uy), 2);
}

void DrawMultiplicity(Painter& painter, const DrawingState& state, const TPointArray& elements,
                      PicturePoint s, PicturePoint d, int16_t kind) {
  // An edge element stores its destination first, hence d is compared with X1, Y1 and s with X2,
  // Y2.
  const auto count = std::count_if(elements.begin(), elements.end(), [&](const TPoint& e) {
    return e.X1 == d.X && e.Y1 == d.Y && e.X2 == s.X && e.Y2 == s.Y && e.Kind == kind;
  });
  WriteMultiplicity(painter, state.NearVertex, s, d, static_cast<int>(count));
}

void RefreshPosition(Painter& painter, const TPointArray& elements, PicturePoint p) {
  const auto position = std::find_if(elements.begin(), elements.end(), [p](const TPoint& e) {
    return e.Kind == KindPosition && e.X1 == p.X && e.Y1 == p.Y;
  });
  RefreshPositionWith(painter, p, position == elements.end() ? nullptr : &position->Value);
}

void RedrawAll(Painter& painter, DrawingState& state, const TPointArray& elements, const NetStructure* net) {
  painter.SelectBrush(BrushStyle::White);
  painter.FillBox({0, 0, NetPictureSize, NetPictureSize}, BrushStyle::White);

  // What the element-by-element scans of the drawing look up, found once for the whole net:
  // the vertices near each line, the copies and opposites of each edge, the first position
  // at each centre and the marking of each place name.
  const VertexIndex vertices(elements);
  std::unordered_map<EndsKey, int, EndsKeyHash> copies;
  // emplace keeps the first entry for a centre, the same position that the scan in RefreshPosition
  // finds. The zeros and AnyKind only fill the unused fields of the key.
  std::unordered_map<EndsKey, int16_t, EndsKeyHash> positionAt;
  for (const TPoint& e : elements) {
    ++copies[{e.X1, e.Y1, e.X2, e.Y2, e.Kind}];
    ++copies[{e.X1, e.Y1, e.X2, e.Y2, AnyKind}];
    if (e.Kind == KindPosition) positionAt.emplace(EndsKey{e.X1, e.Y1, 0, 0, AnyKind}, e.Value);
  }
  // The keys are views into the names held by the net, so the net must not change while this map
  // is in use.
  std::unordered_map<std::string_view, int16_t> markings;
  if (net)
    for (const NetNode& place : net->Places) markings.emplace(place.Name, place.Value);
  // Takes the destination first, in the order of the element fields. It uses find, so that asking
  // for an absent edge adds no entry.
  const auto count = [&copies](PicturePoint dest, PicturePoint source, int16_t kind) {
    const auto found = copies.find({static_cast<int16_t>(dest.X), static_cast<int16_t>(dest.Y),
                                    static_cast<int16_t>(source.X), static_cast<int16_t>(source.Y), kind});
    return found == copies.end() ? 0 : found->second;
  };

  for (const TPoint& e : elements) {
    if (e.IsVertex()) {
      painter.SelectPen(PenStyle::Thick);
      int16_t marking = e.Value;
      if (e.Kind == KindPosition) {
        const auto node = markings.find(PlaceName(e.Number));
        if (node != markings.end()) marking = node->second;
      }
      DrawVertexShape(painter, e, marking);
    } else if (e.IsEdge()) {
      const PicturePoint s = SourceEnd(e);
      const PicturePoint d = Centre(e);
      painter.SelectPen(PenStyle::Thin);
      state.NearVertex = vertices.PassesNear(s, d);
      // Source and destination are swapped on purpose: an element whose destination is s and whose
      // source is d runs the opposite way, whatever its kind.
      state.ReverseEdge = count(s, d, AnyKind) > 0;
      // A gap of 12 keeps the arrow tip outside a position's circle of radius 10; a gap of 2
      // brings it up to a transition's bar.
      if (state.NearVertex)
        DrawDetourEdge(painter, s, d);
      else
        DrawStraightEdge(painter, state, s, d, e.Kind == KindPlaceToTransition ? 2 : 12);
      const PicturePoint position = e.Kind == KindPlaceToTransition ? s : d;
      const auto at = positionAt.find({static_cast<int16_t>(position.X), static_cast<int16_t>(position.Y), 0, 0,
                                       AnyKind});
      // Edges run from centre to centre and so cross the circle, which is why this follows the
      // line. The number comes after it, so the clearing cannot wipe it out.
      RefreshPositionWith(painter, position, at == positionAt.end() ? nullptr : &at->second);
      WriteMultiplicity(painter, state.NearVertex, s, d, count(d, s, e.Kind));
      state.NearVertex = false;
    }
  }
}

}  // namespace zandorim
