/*
 * Turns the outline of a net into the text of one tikzpicture. OutlineOf supplies every centre, so
 * pixel coordinates go out unchanged and the x and y units in the header scale them. Nodes are
 * written before arrows because each arrow refers to its ends by node name.
 */
#include "NetTikz.h"

#include "NetOutline.h"

namespace zandorim {

namespace {

std::string MarkingLabel(int16_t marking) {
  // Omega is tested first, since std::to_string would print its number instead of the symbol.
  if (marking == Omega) return "$\\omega$";
  return marking == 0 ? std::string() : std::to_string(marking);
}

// "$p_{12}$" for "p12".
std::string NameLabel(const std::string& name) { return "$" + name.substr(0, 1) + "_{" + name.substr(1) + "}$"; }

}  // namespace

std::string WriteNetTikz(const NetStructure& net, const TPointArray* picture) {
  const NetOutline outline = OutlineOf(net, picture);
  std::string out;
  out += "% Petri net drawn by Zandorim\n";
  out += "\\begin{tikzpicture}[x=0.02cm, y=-0.02cm, >=stealth,\n";
  out += "  place/.style={circle, draw, thick, minimum size=0.4cm, inner sep=0pt, font=\\small},\n";
  out += "  transition/.style={rectangle, draw, fill=black, minimum width=0.06cm, minimum height=0.4cm, "
         "inner sep=0pt},\n";
  out += "  vertex name/.style={font=\\scriptsize}, arc weight/.style={font=\\scriptsize, auto}]\n";
  // The angle is negated because TikZ turns counterclockwise: 45 becomes rotate=-45, which leans
  // the upright bar to the right.
  for (const OutlineVertex& v : outline.Vertices) {
    const std::string at = " at (" + std::to_string(v.X) + "," + std::to_string(v.Y) + ")";
    const std::string label = "label={[vertex name]below right:" + NameLabel(v.Name) + "}";
    if (v.Place)
      out += "  \\node[place, " + label + "] (" + v.Name + ")" + at + " {" + MarkingLabel(v.Value) + "};\n";
    else
      out += "  \\node[transition, rotate=" + std::to_string(-v.Value) + ", " + label + "] (" + v.Name + ")" + at +
             " {};\n";
  }
  for (const OutlineArc& arc : outline.Arcs) {
    // Both arcs of a pair bend to their own left, which lies on opposite sides as they run in
    // opposite directions.
    out += "  \\draw[->" + std::string(arc.Reversed ? ", bend left=15" : "") + "] (" + arc.From + ") to";
    if (arc.Weight > 1) out += " node[arc weight] {" + std::to_string(arc.Weight) + "}";
    out += " (" + arc.To + ");\n";
  }
  out += "\\end{tikzpicture}\n";
  return out;
}

}  // namespace zandorim
