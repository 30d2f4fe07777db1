/*
 * Builds a PNML document in memory from a net and, if there is one, its picture, then saves it as
 * UTF-8 text. Places are written first, then transitions, then arcs, all on a single page. The net
 * decides what is written; the picture adds positions and angles. Vertices the picture lacks are
 * gathered on the way, and the comparison of edges runs at the end only when none is lacking,
 * since it needs a centre for all of them.
 */
#include "PnmlWriter.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <pugixml.hpp>
#include <sstream>
#include <tuple>

#include "NetOutline.h"
#include "NetPicture.h"
#include "PnmlReader.h"
#include "editor/NetDrawing.h"

namespace zandorim {

namespace {

void AddText(pugi::xml_node parent, const char* label, const std::string& text) {
  parent.append_child(label).append_child("text").text().set(text.c_str());
}

pugi::xml_node OwnToolSpecific(pugi::xml_node parent) {
  pugi::xml_node tool = parent.append_child("toolspecific");
  tool.append_attribute("tool").set_value(std::string(ZandorimToolName).c_str());
  tool.append_attribute("version").set_value("1.0");
  return tool;
}

// X1 and Y1 go out unconverted, which is what the <picture/> mark on the net promises the import.
void AddPosition(pugi::xml_node node, const TPoint& vertex) {
  pugi::xml_node position = node.append_child("graphics").append_child("position");
  position.append_attribute("x").set_value(vertex.X1);
  position.append_attribute("y").set_value(vertex.Y1);
}

// Whether the picture draws exactly the net's arcs, each as often as its weight.
bool EdgesAgree(const NetStructure& net, const TPointArray& picture) {
  // Precondition: the picture has a vertex for each place and transition, since VertexOf's result
  // is dereferenced unchecked. The centres are listed places first, then transitions, for
  // BuildPicture to draw the expected edges from.
  VertexCentres centres;
  for (int p = 1; p <= net.PlaceCount; ++p) centres.push_back(Centre(*VertexOf(&picture, KindPosition, p)));
  for (int t = 1; t <= net.TransitionCount; ++t) centres.push_back(Centre(*VertexOf(&picture, KindTransition, t)));
  const auto edges = [](const TPointArray& elements) {
    std::vector<TPoint> found;
    std::copy_if(elements.begin(), elements.end(), std::back_inserter(found),
                 [](const TPoint& e) { return e.IsEdge(); });
    // Sorting makes the comparison independent of the order in which edges were drawn. Duplicates
    // stay in, so two parallel edges do not match an arc of weight 3.
    std::sort(found.begin(), found.end(), [](const TPoint& a, const TPoint& b) {
      return std::tie(a.Kind, a.X1, a.Y1, a.X2, a.Y2) < std::tie(b.Kind, b.X1, b.Y1, b.X2, b.Y2);
    });
    return found;
  };
  return edges(picture) == edges(BuildPicture(net, centres));
}

}  // namespace

std::string PnmlNetId(std::string_view netName) {
  // The cast matters: isalpha and isdigit are undefined for negative char values, which bytes of
  // UTF-8 text can be.
  const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
  std::string id;
  for (const char c : netName)
    id += letter(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.' ? c : '_';
  // "2nets" becomes "net_2nets" and an empty name "net_"; neither can then clash with the ids
  // tested below.
  if (id.empty() || !letter(id[0])) id = "net_" + id;
  // The document's other ids: p1.., t1.., a1.. and page1.
  const bool numbered = id.size() > 1 && std::string_view("pta").find(id[0]) != std::string_view::npos &&
                        std::all_of(id.begin() + 1, id.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  // "p12" becomes "p12-net", while "p" and "place" stay, as they are not a letter followed by
  // digits alone.
  if (numbered || id == "page1") id += "-net";
  return id;
}

PnmlExport FormatPnml(const NetStructure& net, const TPointArray* picture, std::string_view netName) {
  PnmlExport result;
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version").set_value("1.0");
  declaration.append_attribute("encoding").set_value("utf-8");
  pugi::xml_node root = document.append_child("pnml");
  root.append_attribute("xmlns").set_value("http://www.pnml.org/version-2009/grammar/pnml");
  pugi::xml_node netNode = root.append_child("net");
  netNode.append_attribute("id").set_value(PnmlNetId(netName).c_str());
  netNode.append_attribute("type").set_value("http://www.pnml.org/version-2009/grammar/ptnet");
  AddText(netNode, "name", std::string(netName));
  // Written whenever a picture is given, even one that lacks some vertices.
  if (picture) OwnToolSpecific(netNode).append_child("picture");
  pugi::xml_node page = netNode.append_child("page");
  page.append_attribute("id").set_value("page1");

  std::vector<std::string> undrawn;
  for (int p = 1; p <= net.PlaceCount; ++p) {
    const std::string name = PlaceName(p);
    pugi::xml_node place = page.append_child("place");
    place.append_attribute("id").set_value(name.c_str());
    AddText(place, "name", name);
    if (const TPoint* vertex = VertexOf(picture, KindPosition, p))
      AddPosition(place, *vertex);
    else if (picture)
      undrawn.push_back(name);
    // Places is indexed from 0, so p1 is Places[0]; Inputs and Outputs below are indexed by the
    // transition number itself.
    const int16_t tokens = net.Places[size_t(p) - 1].Value;
    // Omega must be tested first, or its numeric value would go out as an ordinary token count.
    if (tokens == Omega) {
      OwnToolSpecific(place).append_child("omega");
      result.Warnings.push_back(name +
                                " holds ω, which PNML cannot express; it is written as a Zandorim "
                                "tool-specific mark, which other tools read as no tokens");
    } else if (tokens != 0) {
      AddText(place, "initialMarking", std::to_string(tokens));
    }
  }
  for (int t = 1; t <= net.TransitionCount; ++t) {
    const std::string name = TransitionName(t);
    pugi::xml_node transition = page.append_child("transition");
    transition.append_attribute("id").set_value(name.c_str());
    AddText(transition, "name", name);
    if (const TPoint* vertex = VertexOf(picture, KindTransition, t)) {
      AddPosition(transition, *vertex);
      // Angle 0 needs no element, because the import takes a missing angle as 0.
      if (vertex->Value != 0) OwnToolSpecific(transition).append_child("angle").text().set(vertex->Value);
    } else if (picture) {
      undrawn.push_back(name);
    }
  }
  // The counter runs on across all transitions, which keeps the arc ids a1, a2, ... unique.
  int arcs = 0;
  for (int t = 1; t <= net.TransitionCount; ++t) {
    const std::string transition = TransitionName(t);
    for (const bool input : {true, false})
      for (const auto& [place, weight] : ArcWeights(input ? net.Inputs[size_t(t)] : net.Outputs[size_t(t)])) {
        // A list p1 p1 p3 comes here as p1 with weight 2 and p3 with weight 1. Weight 1 gets no
        // inscription, as it is PNML's default.
        pugi::xml_node arc = page.append_child("arc");
        arc.append_attribute("id").set_value(("a" + std::to_string(++arcs)).c_str());
        arc.append_attribute("source").set_value((input ? place : transition).c_str());
        arc.append_attribute("target").set_value((input ? transition : place).c_str());
        if (weight > 1) AddText(arc, "inscription", std::to_string(weight));
      }
  }
  // The test of undrawn has to stand before EdgesAgree, which would otherwise dereference a null
  // vertex.
  if (picture && undrawn.empty() && !EdgesAgree(net, *picture))
    result.Warnings.push_back("the picture's edges do not match the NET file's arcs; the PNML follows the NET file");
  if (!undrawn.empty()) {
    std::string list;
    for (const std::string& name : undrawn) list += (list.empty() ? "" : " ") + name;
    result.Warnings.push_back("the picture has no vertex for " + list +
                              "; these are written without graphics, and the import lays the net out anew");
  }
  std::ostringstream out;
  document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  result.Text = out.str();
  return result;
}

}  // namespace zandorim
