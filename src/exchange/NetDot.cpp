/*
 * Writes a net as DOT text from its outline, which has already settled positions, weights and
 * names. Vertices come first, each pinned at its position, then the arcs between them by name.
 */
#include "NetDot.h"

#include "NetOutline.h"
#include "editor/NetDrawing.h"

namespace zandorim {

std::string WriteNetDot(const NetStructure& net, const TPointArray* picture) {
  const NetOutline outline = OutlineOf(net, picture);
  std::string out = "digraph net {\n";
  out += "  node [fontname=\"DejaVu Sans\", fontsize=10];\n";
  out += "  edge [fontname=\"DejaVu Sans\", fontsize=9, arrowsize=0.7];\n";
  for (const OutlineVertex& v : outline.Vertices) {
    // Picture Y grows downwards and DOT's upwards, hence the subtraction; the trailing "!" pins
    // the vertex.
    const std::string pos = "pos=\"" + std::to_string(v.X) + "," + std::to_string(NetPictureSize - v.Y) + "!\"";
    if (v.Place) {
      const std::string marking = v.Value == Omega ? "ω" : v.Value == 0 ? "" : std::to_string(v.Value);
      out += "  " + v.Name + " [shape=circle, width=0.3, fixedsize=true, label=\"" + marking + "\", xlabel=\"" +
             v.Name + "\", " + pos + "];\n";
    } else {
      // Value 90 makes the bar lie flat, 0.3 wide and 0.05 high; any other value stands it
      // upright.
      const bool across = v.Value == 90;
      out += "  " + v.Name + " [shape=box, style=filled, fillcolor=black, label=\"\", width=" +
             (across ? "0.3" : "0.05") + ", height=" + (across ? "0.05" : "0.3") + ", xlabel=\"" + v.Name + "\", " +
             pos + "];\n";
    }
  }
  for (const OutlineArc& arc : outline.Arcs) {
    out += "  " + arc.From + " -> " + arc.To;
    if (arc.Weight > 1) out += " [label=\"" + std::to_string(arc.Weight) + "\"]";
    out += ";\n";
  }
  out += "}\n";
  return out;
}

}  // namespace zandorim
