#pragma once
// LayoutEngine on Graphviz's layered layout ("dot"), through its C library.

#include <array>
#include <string>

#include "LayoutEngine.h"

class GraphvizLayout : public LayoutEngine {
 public:
  explicit GraphvizLayout(std::string engine = "dot") : engine_(std::move(engine)) {}
  std::optional<std::vector<LayoutPoint>> Layout(const LayoutGraph& graph) const override;

 private:
  std::string engine_;
};

// The engines automatic pictures choose from: layers along the flow first, springs second.
struct GraphvizEngines {
  GraphvizLayout Layered{"dot"};
  GraphvizLayout Springs{"neato"};
  std::array<const LayoutEngine*, 2> All() const { return {&Layered, &Springs}; }
};
