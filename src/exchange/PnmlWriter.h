#pragma once
// PNML export: a net as a PNML 2009 ptnet document that ReadPnml reads back to the same net.
// Places and transitions keep their NET names as ids and names; the arcs of transition t come
// in list order, inputs before outputs, each place once with its weight. Vertex positions
// come from the picture, marked as the picture's own coordinates so that the import keeps
// them; what PNML has no notation for (ω, a transition's angle) goes into Zandorim's
// tool-specific elements (see PnmlReader.h).

#include <string>
#include <string_view>
#include <vector>

#include "editor/TPoint.h"
#include "net/NetStructure.h"

namespace zandorim {

struct PnmlExport {
  std::string Text;
  std::vector<std::string> Warnings;
};

// picture may be null or lack vertices: vertices without an element get no graphics. The
// net's name is netName as it stands; its id is PnmlNetId(netName).
PnmlExport FormatPnml(const NetStructure& net, const TPointArray* picture, std::string_view netName);

// A valid XML id for the net, unique in the document: the name with every character an id
// cannot hold replaced by '_', behind "net_" when it does not start as an id must, and with
// "-net" added when it would be the id of a place, transition, arc or the page.
std::string PnmlNetId(std::string_view netName);

}  // namespace zandorim
