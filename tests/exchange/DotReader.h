#pragma once
// DOT text read back with Graphviz's own reader, for tests of what the program writes.

#include <map>
#include <string>
#include <vector>

namespace zandorim {

struct DotEdge {
  std::string From;
  std::string To;
  std::string Label;
};

struct DotGraph {
  bool Parsed = false;
  bool Directed = false;
  // Every node's attributes as Graphviz reads them (defaults included), by node name.
  std::map<std::string, std::map<std::string, std::string>> Nodes;
  std::vector<DotEdge> Edges;
};

DotGraph ReadDot(const std::string& text);

}  // namespace zandorim
