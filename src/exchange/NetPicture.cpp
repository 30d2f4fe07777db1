#include "NetPicture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "LineClearing.h"
#include "editor/GraphModel.h"

namespace zandorim {

namespace {

// Room kept right of and below the last vertex for its label ("p1000" is 40 pixels wide).
constexpr int LabelWidth = 50;
constexpr int LabelHeight = 30;
// Automatic layouts start a little further in than the editor's least margin.
constexpr int LayoutMargin = 40;

double BoxDistance(DrawingPoint a, DrawingPoint b) { return std::max(std::abs(a.X - b.X), std::abs(a.Y - b.Y)); }

double NearestPair(std::span<const DrawingPoint> drawing) {
  double nearest = std::numeric_limits<double>::max();
  for (size_t i = 0; i < drawing.size(); ++i)
    for (size_t j = i + 1; j < drawing.size(); ++j) nearest = std::min(nearest, BoxDistance(drawing[i], drawing[j]));
  return nearest;
}


std::optional<FittedCentres> Round(std::span<const DrawingPoint> drawing) {
  FittedCentres fitted;
  for (const DrawingPoint& p : drawing) {
    const double x = std::round(p.X), y = std::round(p.Y);
    if (!(x >= 0 && y >= 0 && x <= std::numeric_limits<int16_t>::max() && y <= std::numeric_limits<int16_t>::max()))
      return std::nullopt;
    fitted.Centres.push_back({int(x), int(y)});
  }
  fitted.FitsPicture = FitsPicture(fitted.Centres);
  return fitted;
}

// A drawing in picture coordinates moves right and down by the least amount that keeps it
// off the top and left edges, or to the margin when it would reach beyond the right or bottom
// edge; any other drawing moves to the margin.
void MoveIntoPicture(std::vector<DrawingPoint>& drawing, bool pictureCoordinates) {
  double left = std::numeric_limits<double>::max(), top = left, right = -left, bottom = -left;
  for (const DrawingPoint& p : drawing) {
    left = std::min(left, p.X), right = std::max(right, p.X);
    top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
  }
  const auto shift = [pictureCoordinates](double low, double high, int room) {
    if (!pictureCoordinates) return LayoutMargin - low;
    if (low < PictureMargin || high > PictureSize - room) return PictureMargin - low;
    return 0.0;
  };
  const double dx = shift(left, right, LabelWidth), dy = shift(top, bottom, LabelHeight);
  for (DrawingPoint& p : drawing) p.X += dx, p.Y += dy;
}

// The least factor along one axis that keeps vertices apart which stand nearer than the
// spacing along the other axis.
double LeastScale(std::span<const DrawingPoint> drawing, bool alongX) {
  double least = 0;
  for (size_t i = 0; i < drawing.size(); ++i)
    for (size_t j = i + 1; j < drawing.size(); ++j) {
      const double along = alongX ? std::abs(drawing[i].X - drawing[j].X) : std::abs(drawing[i].Y - drawing[j].Y);
      const double across = alongX ? std::abs(drawing[i].Y - drawing[j].Y) : std::abs(drawing[i].X - drawing[j].X);
      if (across < VertexSpacing && along > 0) least = std::max(least, (VertexSpacing + 0.01) / along);
    }
  return least;
}

// Pushes apart every two vertices that stand too close, each by half of what is missing,
// along the direction that needs the smaller push; a few rounds settle the knock-on effects.
// Side by side, vertices keep room for a label between them. Unlike scaling, this keeps the
// rest of the layout as compact as it was.
void SpreadCrowded(std::vector<DrawingPoint>& drawing) {
  constexpr double wantedX = LabelWidth + 12, wantedY = VertexSpacing + 1;
  for (int round = 0; round < 50; ++round) {
    bool crowded = false;
    for (size_t i = 0; i < drawing.size(); ++i)
      for (size_t j = i + 1; j < drawing.size(); ++j) {
        DrawingPoint& a = drawing[i];
        DrawingPoint& b = drawing[j];
        const double dx = b.X - a.X, dy = b.Y - a.Y;
        const double missingX = wantedX - std::abs(dx), missingY = wantedY - std::abs(dy);
        if (missingX <= 0 || missingY <= 0) continue;
        crowded = true;
        const bool alongX = missingX / wantedX < missingY / wantedY;
        const double apart = alongX ? dx : dy;
        const double push = (alongX ? missingX : missingY) / 2 * (apart < 0 ? -1 : 1);
        (alongX ? a.X : a.Y) -= push;
        (alongX ? b.X : b.Y) += push;
      }
    if (!crowded) return;
  }
  // Still crowded after all rounds (only very dense nets): scaling by the nearest pair is sure.
  const double nearest = NearestPair(drawing);
  if (nearest < wantedY && nearest > 1e-9)
    for (DrawingPoint& p : drawing) p.X *= wantedY / nearest, p.Y *= wantedY / nearest;
}

// Shrinks a layout that is larger than the picture along each axis as far as the spacing allows.
void ShrinkToPicture(std::vector<DrawingPoint>& drawing) {
  for (const bool alongX : {true, false}) {
    double low = std::numeric_limits<double>::max(), high = -low;
    for (const DrawingPoint& p : drawing)
      low = std::min(low, alongX ? p.X : p.Y), high = std::max(high, alongX ? p.X : p.Y);
    const double room = PictureSize - 2 * LayoutMargin - (alongX ? LabelWidth : LabelHeight);
    if (high - low <= room) continue;
    const double scale = std::max(room / (high - low), LeastScale(drawing, alongX));
    for (DrawingPoint& p : drawing) (alongX ? p.X : p.Y) = low + ((alongX ? p.X : p.Y) - low) * scale;
  }
}

// Picture coordinates are 16-bit. A drawing that keeping the vertices apart leaves larger than
// that (a ring of some hundred vertices, which springs lay out as a long loop) shrinks the rest
// of the way, crowding some vertices rather than failing; room is left for the moves that
// clear lines afterwards.
void ShrinkToCoordinates(std::vector<DrawingPoint>& drawing) {
  constexpr double Room = std::numeric_limits<int16_t>::max() - 4 * LayoutMargin - LabelWidth;
  double left = std::numeric_limits<double>::max(), top = left, right = -left, bottom = -left;
  for (const DrawingPoint& p : drawing) {
    left = std::min(left, p.X), right = std::max(right, p.X);
    top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
  }
  const double extent = std::max(right - left, bottom - top);
  if (extent <= Room) return;
  for (DrawingPoint& p : drawing) p.X = left + (p.X - left) * Room / extent, p.Y = top + (p.Y - top) * Room / extent;
}

// Moves the layout so that its leftmost and topmost vertices stand at the layout margin.
template <typename Point>
void MoveToLayoutMargin(std::vector<Point>& points) {
  if (points.empty()) return;
  auto left = points[0].X, top = points[0].Y;
  for (const Point& p : points) left = std::min(left, p.X), top = std::min(top, p.Y);
  for (Point& p : points) p.X += LayoutMargin - left, p.Y += LayoutMargin - top;
}

}  // namespace

void MoveToMargin(VertexCentres& centres) { MoveToLayoutMargin(centres); }

bool FitsPicture(const VertexCentres& centres) {
  return std::all_of(centres.begin(), centres.end(), [](PicturePoint p) {
    return p.X >= PictureMargin && p.Y >= PictureMargin && p.X <= PictureSize - LabelWidth &&
           p.Y <= PictureSize - LabelHeight;
  });
}

TPointArray BuildPicture(const NetStructure& net, const VertexCentres& centres, std::span<const int16_t> angles) {
  GraphModel model;
  model.StartNewNet();
  for (int p = 1; p <= net.PlaceCount; ++p) {
    const PicturePoint c = centres.at(size_t(p) - 1);
    model.AddVertex(int16_t(c.X), int16_t(c.Y), KindPosition);
    model.SetMarking(model.GraphElements->size() - 1, net.Places[size_t(p) - 1].Value);
  }
  for (int t = 1; t <= net.TransitionCount; ++t) {
    const PicturePoint c = centres.at(size_t(net.PlaceCount + t) - 1);
    model.AddVertex(int16_t(c.X), int16_t(c.Y), KindTransition);
    model.GraphElements->back().Value = angles.empty() ? 0 : angles[size_t(t) - 1];
  }
  for (int t = 1; t <= net.TransitionCount; ++t) {
    const PicturePoint tc = centres.at(size_t(net.PlaceCount + t) - 1);
    for (const NetNode& arc : net.Inputs[size_t(t)]) {
      const PicturePoint pc = centres.at(size_t(PlaceNumberOf(arc.Name)) - 1);
      model.AddEdge(KindPlaceToTransition, int16_t(pc.X), int16_t(pc.Y), int16_t(tc.X), int16_t(tc.Y));
    }
    for (const NetNode& arc : net.Outputs[size_t(t)]) {
      const PicturePoint pc = centres.at(size_t(PlaceNumberOf(arc.Name)) - 1);
      model.AddEdge(KindTransitionToPlace, int16_t(tc.X), int16_t(tc.Y), int16_t(pc.X), int16_t(pc.Y));
    }
  }
  return std::move(*model.GraphElements);
}

std::vector<int16_t> FlowAngles(const NetStructure& net, const VertexCentres& centres) {
  std::vector<int16_t> angles;
  for (int t = 1; t <= net.TransitionCount; ++t) {
    const PicturePoint tc = centres[size_t(net.PlaceCount + t) - 1];
    // The axis the transition's edges run along, whichever way: the mean of their doubled
    // angles, so that an edge in and an edge out on one side (a loop) agree, not cancel.
    double c = 0, s = 0;
    for (const NetList* arcs : {&net.Inputs[size_t(t)], &net.Outputs[size_t(t)]})
      for (const NetNode& arc : *arcs) {
        const PicturePoint pc = centres[size_t(PlaceNumberOf(arc.Name)) - 1];
        if (pc == tc) continue;
        const double theta = std::atan2(double(pc.Y - tc.Y), double(pc.X - tc.X));
        c += std::cos(2 * theta), s += std::sin(2 * theta);
      }
    // The axis, 0 to 180 degrees with y growing downwards, to the nearest 45.
    double degrees = std::atan2(s, c) * 90 / std::acos(-1.0);
    if (degrees < 0) degrees += 180;
    const int step = int(std::lround(degrees / 45)) % 4;
    // Edges along x want the upright bar (0), down and right the bar rising to the right
    // (45), along y the lying bar (90), down and left the falling one (135).
    angles.push_back(int16_t(step * 45));
  }
  return angles;
}

LayoutGraph LayoutGraphOf(const NetStructure& net) {
  LayoutGraph graph{net.PlaceCount, net.TransitionCount, {}};
  std::set<std::pair<int, int>> seen;
  const auto join = [&](int from, int to) {
    if (seen.insert({from, to}).second) graph.Edges.push_back({from, to});
  };
  for (int t = 1; t <= net.TransitionCount; ++t) {
    const int vertex = net.PlaceCount + t - 1;
    for (const NetNode& arc : net.Inputs[size_t(t)]) join(PlaceNumberOf(arc.Name) - 1, vertex);
    for (const NetNode& arc : net.Outputs[size_t(t)]) join(vertex, PlaceNumberOf(arc.Name) - 1);
  }
  return graph;
}

namespace {

// Some editors put the parts of one operator at one point. A few vertices standing on others
// move beside them, one nearest distance of the drawing away, so that the drawing keeps its
// scale; false when no two vertices stand apart, or more than a quarter stand on others.
bool SeparateCoinciding(std::vector<DrawingPoint>& drawing) {
  constexpr double Same = 1e-9;
  double nearest = std::numeric_limits<double>::max();
  std::vector<size_t> onOthers;
  for (size_t i = 0; i < drawing.size(); ++i) {
    bool coincides = false;
    for (size_t j = 0; j < i; ++j) {
      const double d = BoxDistance(drawing[i], drawing[j]);
      if (d < Same) coincides = true;
      else nearest = std::min(nearest, d);
    }
    if (coincides) onOthers.push_back(i);
  }
  if (onOthers.empty()) return true;
  if (nearest == std::numeric_limits<double>::max() || 4 * onOthers.size() > drawing.size()) return false;
  for (const size_t v : onOthers) {
    const DrawingPoint at = drawing[v];
    for (int step = 1;; ++step) {
      // Right, below, left, above, and so on outwards.
      const double reach = nearest * ((step + 3) / 4);
      const DrawingPoint q{at.X + (step % 4 == 1 ? reach : step % 4 == 3 ? -reach : 0),
                           at.Y + (step % 4 == 2 ? reach : step % 4 == 0 ? -reach : 0)};
      const bool free = std::all_of(drawing.begin(), drawing.end(), [&](DrawingPoint p) {
        return BoxDistance(p, q) >= nearest - Same;
      });
      if (free) {
        drawing[v] = q;
        break;
      }
    }
  }
  return true;
}

}  // namespace

std::optional<FittedCentres> FitDrawing(std::span<const DrawingPoint> given, bool pictureCoordinates) {
  std::vector<DrawingPoint> drawing(given.begin(), given.end());
  if (!SeparateCoinciding(drawing)) return std::nullopt;
  const double nearest = NearestPair(drawing);
  if (nearest < 1e-9) return std::nullopt;
  // The factor is a hair above the least one so that rounding keeps the spacing. Another
  // tool's drawing larger than the picture shrinks as far as that spacing allows.
  const double least = (VertexSpacing + 0.01) / nearest;
  double scale = nearest < VertexSpacing ? least : 1.0;
  if (!pictureCoordinates && least < 1) {
    double width = 0, height = 0;
    for (const DrawingPoint& a : drawing)
      for (const DrawingPoint& b : drawing) width = std::max(width, a.X - b.X), height = std::max(height, a.Y - b.Y);
    const double room = std::min((PictureSize - 2 * LayoutMargin - LabelWidth) / std::max(width, 1.0),
                                 (PictureSize - 2 * LayoutMargin - LabelHeight) / std::max(height, 1.0));
    if (room < 1) scale = std::max(least, room);
  }
  std::vector<DrawingPoint> scaled(drawing.begin(), drawing.end());
  for (DrawingPoint& p : scaled) p.X *= scale, p.Y *= scale;
  MoveIntoPicture(scaled, pictureCoordinates);
  return Round(scaled);
}

std::optional<FittedCentres> AutomaticLayout(const NetStructure& net, const LayoutEngine& engine) {
  const LayoutGraph graph = LayoutGraphOf(net);
  const std::optional<std::vector<DrawingPoint>> layout = engine.Layout(graph);
  if (!layout || layout->size() != size_t(graph.VertexCount())) return std::nullopt;
  // A layout spread wider leaves more room between lines and vertices: the smallest spread
  // that keeps every line clear wins, else the one that reads best.
  std::optional<FittedCentres> best;
  ReadingFaults bestFaults;
  for (const double spread : {1.0, 1.5, 2.0, 2.5, 3.0}) {
    std::vector<DrawingPoint> drawing;
    for (const DrawingPoint& p : *layout) drawing.push_back({p.X * spread, p.Y * spread});
    SpreadCrowded(drawing);
    ShrinkToPicture(drawing);
    ShrinkToCoordinates(drawing);
    MoveToLayoutMargin(drawing);
    std::optional<FittedCentres> fitted = Round(drawing);
    if (!fitted) break;
    ClearLines(fitted->Centres, graph);
    MoveToMargin(fitted->Centres);
    fitted->FitsPicture = FitsPicture(fitted->Centres);
    if (!fitted->FitsPicture && best) break;
    const ReadingFaults faults = FindReadingFaults(fitted->Centres, graph);
    if (!best || faults.Cost() < bestFaults.Cost()) best = std::move(fitted), bestFaults = faults;
    if (bestFaults.LinesNearVertices == 0) break;
  }
  return best;
}

ReadingFaults FindReadingFaults(const VertexCentres& centres, const LayoutGraph& graph) {
  std::vector<std::pair<PicturePoint, PicturePoint>> lines;
  for (const auto& [a, b] : graph.Edges) lines.push_back({centres[size_t(a)], centres[size_t(b)]});
  ReadingFaults faults;
  for (size_t i = 0; i < lines.size(); ++i) {
    for (size_t j = i + 1; j < lines.size(); ++j)
      if (Cross(lines[i].first, lines[i].second, lines[j].first, lines[j].second)) ++faults.Crossings;
    for (const PicturePoint v : centres)
      if (v != lines[i].first && v != lines[i].second && LinePassesNear(v, lines[i].first, lines[i].second))
        ++faults.LinesNearVertices;
  }
  for (const PicturePoint v : centres)
    if (!FitsPicture({v})) ++faults.OffPicture;
  return faults;
}

std::optional<FittedCentres> AutomaticLayout(const NetStructure& net, std::span<const LayoutEngine* const> engines) {
  const LayoutGraph graph = LayoutGraphOf(net);
  std::optional<FittedCentres> best;
  int bestCost = 0;
  for (const LayoutEngine* engine : engines) {
    std::optional<FittedCentres> laid = AutomaticLayout(net, *engine);
    if (!laid) continue;
    const int cost = FindReadingFaults(laid->Centres, graph).Cost();
    if (!best || cost < bestCost) best = std::move(laid), bestCost = cost;
  }
  return best;
}

}  // namespace zandorim
