#pragma once
// The net in Graphviz's DOT language: places as circles holding their marking (ω for ω),
// transitions as black bars, the names as outside labels, arcs with their weight when above
// one. Every vertex is pinned where the picture has it (pos in points, y upwards), so that
// "neato -n" draws the net as the editor does and "dot" lays it out anew.

#include <string>

#include "editor/TPoint.h"
#include "net/NetStructure.h"

namespace zandorim {

std::string WriteNetDot(const NetStructure& net, const TPointArray* picture);

}  // namespace zandorim
