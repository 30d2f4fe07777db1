#include "LineClearing.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace zandorim {

namespace {

// Each step tries small moves of one vertex, first sideways, and keeps the move that leaves
// the fewest lines passing near vertices without crowding any other vertex.
class LineClearing {
 public:
  LineClearing(VertexCentres& centres, const LayoutGraph& graph, NewCrossings crossings)
      : centres_(centres), crossings_(crossings) {
    std::set<std::pair<int, int>> seen;
    adjacent_.resize(centres.size());
    for (auto [a, b] : graph.Edges) {
      if (a > b) std::swap(a, b);
      if (!seen.insert({a, b}).second) continue;
      adjacent_[size_t(a)].push_back(b);
      adjacent_[size_t(b)].push_back(a);
      lines_.push_back({a, b});
    }
  }

  void Run() {
    for (int pass = 0; pass < 20 && work_ < WorkLimit; ++pass) {
      bool moved = false;
      for (const auto& [a, b] : lines_)
        for (int v = 0; v < int(centres_.size()); ++v) {
          if (work_ >= WorkLimit) return;
          if (v == a || v == b || !Near(centres_[size_t(v)], centres_[size_t(a)], centres_[size_t(b)])) continue;
          moved = Improve(v) || Improve(a) || Improve(b) || moved;
        }
      if (!moved) break;
    }
  }

 private:
  static bool Near(PicturePoint p, PicturePoint a, PicturePoint b) {
    constexpr int clearance = EdgeClearance + 2;
    if (p.X < std::min(a.X, b.X) - clearance || p.X > std::max(a.X, b.X) + clearance ||
        p.Y < std::min(a.Y, b.Y) - clearance || p.Y > std::max(a.Y, b.Y) + clearance)
      return false;
    return BoxDistanceToSegment(p, a, b) <= clearance;
  }

  // Lines passing near vertices that involve vertex v standing at q: v near other lines, and
  // v's own lines near other vertices.
  int Faults(int v, PicturePoint q) {
    work_ += long(lines_.size() + adjacent_[size_t(v)].size() * centres_.size());
    int faults = 0;
    for (const auto& [a, b] : lines_)
      if (a != v && b != v && Near(q, centres_[size_t(a)], centres_[size_t(b)])) ++faults;
    for (const int w : adjacent_[size_t(v)])
      for (int u = 0; u < int(centres_.size()); ++u)
        if (u != v && u != w && Near(centres_[size_t(u)], q, centres_[size_t(w)])) ++faults;
    return faults;
  }

  // The lines crossed by the lines of vertex v standing at q.
  int Crossings(int v, PicturePoint q) {
    work_ += long(adjacent_[size_t(v)].size() * lines_.size());
    int crossings = 0;
    for (const int w : adjacent_[size_t(v)])
      for (const auto& [a, b] : lines_)
        if (a != v && b != v && Cross(q, centres_[size_t(w)], centres_[size_t(a)], centres_[size_t(b)])) ++crossings;
    return crossings;
  }

  // The layout moves to the margin afterwards, so any place that crowds no vertex is free.
  bool Free(int v, PicturePoint q) const {
    for (int u = 0; u < int(centres_.size()); ++u)
      if (u != v && std::abs(centres_[size_t(u)].X - q.X) < VertexSpacing &&
          std::abs(centres_[size_t(u)].Y - q.Y) < VertexSpacing)
        return false;
    return true;
  }

  bool Improve(int v) {
    const PicturePoint here = centres_[size_t(v)];
    const int now = Faults(v, here);
    if (now == 0) return false;
    const bool keepCrossings = crossings_ == NewCrossings::Refused;
    const int crossingsHere = keepCrossings ? Crossings(v, here) : 0;
    PicturePoint best = here;
    int bestFaults = now;
    for (int reach = 4; reach <= 160 && bestFaults > 0; reach += 4)
      for (const PicturePoint step :
           {PicturePoint{reach, 0}, PicturePoint{-reach, 0}, PicturePoint{reach, reach / 2},
            PicturePoint{-reach, reach / 2}, PicturePoint{reach, -reach / 2}, PicturePoint{-reach, -reach / 2},
            PicturePoint{0, reach / 2}, PicturePoint{0, -reach / 2}}) {
        const PicturePoint q{here.X + step.X, here.Y + step.Y};
        if (!Free(v, q)) continue;
        const int faults = Faults(v, q);
        if (faults < bestFaults && (!keepCrossings || Crossings(v, q) <= crossingsHere)) best = q, bestFaults = faults;
      }
    centres_[size_t(v)] = best;
    return best != here;
  }

  // Nets too dense for their picture can keep this busy for long: the work is bounded.
  static constexpr long WorkLimit = 40'000'000;

  VertexCentres& centres_;
  NewCrossings crossings_;
  long work_ = 0;
  std::vector<std::vector<int>> adjacent_;
  std::vector<std::pair<int, int>> lines_;
};

}  // namespace

void ClearLines(VertexCentres& centres, const LayoutGraph& graph, NewCrossings crossings) {
  LineClearing(centres, graph, crossings).Run();
}

}  // namespace zandorim
