#pragma once
// LayoutEngine on Graphviz's layered layout ("dot"), through its C library.

#include <string>
#include <vector>

#include "LayoutEngine.h"

namespace zandorim {

class GraphvizLayout : public LayoutEngine {
 public:
  explicit GraphvizLayout(std::string engine = "dot") : engine_(std::move(engine)) {}
  std::optional<std::vector<DrawingPoint>> Layout(const LayoutGraph& graph) const override;

 private:
  std::string engine_;
};

// The engines automatic pictures choose from: layers along the flow first, springs second.
// Layers take seconds for nets of some hundred vertices, and for those their tall pictures
// with long edges read worse than the springs' in every net tried: large nets get springs only.
struct GraphvizEngines {
  static constexpr int LayeredLimit = 250;  // vertices

  GraphvizLayout Layered{"dot"};
  GraphvizLayout Springs{"neato"};
  std::vector<const LayoutEngine*> For(int vertexCount) const {
    if (vertexCount > LayeredLimit) return {&Springs};
    return {&Layered, &Springs};
  }
};

}  // namespace zandorim
