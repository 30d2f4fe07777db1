#include "GraphvizLayout.h"

#include <graphviz/gvc.h>

#include <memory>
#include <string>

namespace zandorim {

namespace {

struct ContextDeleter {
  void operator()(GVC_t* context) const { gvFreeContext(context); }
};
struct GraphDeleter {
  void operator()(Agraph_t* graph) const { agclose(graph); }
};

// Graphviz takes attribute names and values as writable strings.
void Set(void* object, const char* name, const std::string& value) {
  std::string n = name, v = value;
  agsafeset(object, n.data(), v.data(), const_cast<char*>(""));
}

}  // namespace

std::optional<std::vector<DrawingPoint>> GraphvizLayout::Layout(const LayoutGraph& graph) const {
  std::vector<DrawingPoint> points(size_t(graph.VertexCount()));
  if (points.empty()) return points;
  const std::unique_ptr<GVC_t, ContextDeleter> context(gvContext());
  if (!context) return std::nullopt;
  std::string name = "net";
  const std::unique_ptr<Agraph_t, GraphDeleter> g(agopen(name.data(), Agdirected, nullptr));
  // Sizes in inches. "dot" draws layers down the flow; a vertex's box leaves room for its
  // label to its lower right. "neato" places by springs of one inch; the picture code keeps
  // its vertices apart afterwards.
  const bool layered = engine_ == "dot";
  if (layered) {
    Set(g.get(), "rankdir", "TB");
    Set(g.get(), "nodesep", "0.45");
    Set(g.get(), "ranksep", "0.5");
    // Bounds on the network-simplex passes keep large nets to seconds.
    Set(g.get(), "nslimit", "4");
    Set(g.get(), "nslimit1", "4");
    Set(g.get(), "mclimit", "0.5");
  } else {
    Set(g.get(), "start", "1");  // the same picture every time
  }
  Set(g.get(), "splines", "false");
  std::vector<Agnode_t*> nodes;
  for (int v = 0; v < graph.VertexCount(); ++v) {
    std::string id = std::to_string(v);
    Agnode_t* node = agnode(g.get(), id.data(), 1);
    Set(node, "shape", "box");
    Set(node, "fixedsize", "true");
    Set(node, "width", "0.5");
    Set(node, "height", "0.3");
    Set(node, "label", "");
    nodes.push_back(node);
  }
  for (const auto& [source, target] : graph.Edges)
    agedge(g.get(), nodes[size_t(source)], nodes[size_t(target)], nullptr, 1);
  if (gvLayout(context.get(), g.get(), engine_.c_str()) != 0) return std::nullopt;
  for (size_t v = 0; v < nodes.size(); ++v) points[v] = {ND_coord(nodes[v]).x, -ND_coord(nodes[v]).y};
  gvFreeLayout(context.get(), g.get());
  return points;
}

}  // namespace zandorim
