/*
 * Gathers a net and its optional picture into one list of vertices and one of weighted arcs.
 * Places come before transitions, each positioned from its picture element if it has one,
 * otherwise in a spare row. The arcs follow from each transition's input and output lists, and a
 * last pass marks those that have a counterpart in the other direction.
 */
#include "NetOutline.h"

#include <algorithm>

namespace zandorim {

const TPoint* VertexOf(const TPointArray* picture, int16_t kind, int number) {
  if (!picture) return nullptr;
  for (const TPoint& e : *picture)
    if (e.Kind == kind && e.Number == number) return &e;
  return nullptr;
}

// A name repeated in the list adds to its weight, and names keep the order in which they first
// appear: p1, p2, p1 gives p1 with 2 and p2 with 1.
std::vector<std::pair<std::string, int>> ArcWeights(const NetList& list) {
  std::vector<std::pair<std::string, int>> weights;
  for (const NetNode& node : list) {
    auto it = std::find_if(weights.begin(), weights.end(), [&](const auto& w) { return w.first == node.Name; });
    if (it == weights.end())
      weights.push_back({node.Name, 1});
    else
      ++it->second;
  }
  return weights;
}

NetOutline OutlineOf(const NetStructure& net, const TPointArray* picture) {
  NetOutline outline;
  // Stays 0 without a picture, which puts the spare row at Y 60.
  int lowest = 0;
  if (picture)
    for (const TPoint& e : *picture)
      if (e.IsVertex()) lowest = std::max<int>(lowest, e.Y1);
  int unplaced = 0;
  const auto add = [&](std::string name, bool place, int number, int16_t value) {
    OutlineVertex vertex{std::move(name), place, 0, 0, value};
    if (const TPoint* e = VertexOf(picture, place ? KindPosition : KindTransition, number)) {
      vertex.X = e->X1;
      vertex.Y = e->Y1;
      // A drawn transition carries its element's value; one without an element keeps the 0 passed
      // in.
      if (!place) vertex.Value = e->Value;
    } else {
      // Places and transitions share this counter, so the spare row runs 60, 120, 180 without two
      // vertices on one spot.
      vertex.X = 60 * ++unplaced;
      vertex.Y = lowest + 60;
    }
    outline.Vertices.push_back(std::move(vertex));
  };
  for (int p = 1; p <= net.PlaceCount && p <= static_cast<int>(net.Places.size()); ++p)
    add(PlaceName(p), true, p, net.Places[size_t(p - 1)].Value);
  for (int t = 1; t <= net.TransitionCount && t <= MaxNetNodes; ++t) add(TransitionName(t), false, t, 0);

  // Arcs to places outside 1..PlaceCount are dropped, so none refers to a place number beyond the
  // net's.
  const auto named = [&](const std::string& place) {
    const int16_t p = PlaceNumberOf(place);
    return p >= 1 && p <= net.PlaceCount;
  };
  for (int t = 1; t <= net.TransitionCount && t <= MaxNetNodes; ++t) {
    const std::string transition = TransitionName(t);
    for (const auto& [place, weight] : ArcWeights(net.Inputs[size_t(t)]))
      if (named(place)) outline.Arcs.push_back({PlaceName(PlaceNumberOf(place)), transition, weight, false});
    for (const auto& [place, weight] : ArcWeights(net.Outputs[size_t(t)]))
      if (named(place)) outline.Arcs.push_back({transition, PlaceName(PlaceNumberOf(place)), weight, false});
  }
  // Needs the complete arc list, since the opposite of an arc may come later; p1 to t1 and t1 to
  // p1 are both marked.
  for (OutlineArc& arc : outline.Arcs)
    arc.Reversed = std::any_of(outline.Arcs.begin(), outline.Arcs.end(),
                               [&](const OutlineArc& other) { return other.From == arc.To && other.To == arc.From; });
  return outline;
}

}  // namespace zandorim
