#pragma once
// A layout engine without Graphviz: the vertices in rows of ten, 60 pixels apart. A quick
// layout for the fuzz targets and for tests that do not test layouts.

#include "LayoutEngine.h"

namespace zandorim {

class GridLayout : public LayoutEngine {
 public:
  std::optional<std::vector<DrawingPoint>> Layout(const LayoutGraph& graph) const override {
    std::vector<DrawingPoint> points;
    for (int v = 0; v < graph.VertexCount(); ++v) points.push_back({60.0 * (v % 10), 60.0 * (v / 10)});
    return points;
  }
};

}  // namespace zandorim
