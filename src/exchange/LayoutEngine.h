#pragma once
// The layout engine behind automatic pictures: it places the vertices of a directed graph in
// layers along the flow with few crossings. Any scale will do; the picture code scales,
// moves and straightens its result.

#include <optional>
#include <utility>
#include <vector>

#include "PictureGeometry.h"

namespace zandorim {

struct LayoutGraph {
  int PlaceCount = 0;
  int TransitionCount = 0;
  // Vertex numbers: places 0 .. PlaceCount-1, then transitions. One edge per joined pair and
  // direction, from its source to its target.
  std::vector<std::pair<int, int>> Edges;

  int VertexCount() const { return PlaceCount + TransitionCount; }
};

class LayoutEngine {
 public:
  virtual ~LayoutEngine() = default;
  // A centre for every vertex, in vertex order; nothing when the engine fails.
  virtual std::optional<std::vector<DrawingPoint>> Layout(const LayoutGraph& graph) const = 0;
};

}  // namespace zandorim
