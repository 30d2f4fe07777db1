/*
 * Parses DOT text with Graphviz's cgraph and copies its nodes and edges into strings that outlive
 * the graph closed at the end.
 */
#include "DotReader.h"

#include <graphviz/cgraph.h>

namespace zandorim {

DotGraph ReadDot(const std::string& text) {
  DotGraph graph;
  Agraph_t* g = agmemread(text.c_str());
  if (!g) return graph;
  graph.Parsed = true;
  graph.Directed = agisdirected(g);
  for (Agnode_t* n = agfstnode(g); n; n = agnxtnode(g, n)) {
    auto& attributes = graph.Nodes[agnameof(n)];
    for (Agsym_t* sym = agnxtattr(g, AGNODE, nullptr); sym; sym = agnxtattr(g, AGNODE, sym))
      attributes[sym->name] = agxget(n, sym);
  }
  // A null value only looks the attribute up, giving null where no edge label is declared.
  Agsym_t* label = agattr(g, AGEDGE, const_cast<char*>("label"), nullptr);
  // Following out-edges alone lists each edge once, at its tail.
  for (Agnode_t* n = agfstnode(g); n; n = agnxtnode(g, n))
    for (Agedge_t* e = agfstout(g, n); e; e = agnxtout(g, e))
      graph.Edges.push_back({agnameof(agtail(e)), agnameof(aghead(e)), label ? agxget(e, label) : ""});
  agclose(g);
  return graph;
}

}  // namespace zandorim
