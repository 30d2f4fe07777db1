#pragma once
// The net as the text writers (TikZ, DOT) see it: every place and transition with the
// centre its picture gives it, and every arc once with its weight. Markings are the place
// nodes' values, as the editor's picture shows them.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "editor/TPoint.h"
#include "net/NetStructure.h"

namespace zandorim {

struct OutlineVertex {
  std::string Name;    // "p"n or "t"n
  bool Place = true;
  int X = 0;           // the centre in picture pixels
  int Y = 0;
  int16_t Value = 0;   // a place's marking (-1 ω), a transition's angle
};

struct OutlineArc {
  std::string From;
  std::string To;
  int Weight = 1;
  bool Reversed = false;  // an arc joins the same two vertices the other way
};

struct NetOutline {
  std::vector<OutlineVertex> Vertices;  // places p1.., then transitions t1..
  std::vector<OutlineArc> Arcs;         // per transition: inputs, then outputs, in list order
};

// A vertex without an element in the picture stands in a row below the picture's lowest
// vertex, 60 pixels apart.
NetOutline OutlineOf(const NetStructure& net, const TPointArray* picture);

// The first vertex element of the kind with the number, or null.
const TPoint* VertexOf(const TPointArray* picture, int16_t kind, int number);
// Each place of an arc list once, in order of first appearance, with its number of nodes.
std::vector<std::pair<std::string, int>> ArcWeights(const NetList& list);

}  // namespace zandorim
