/*
 * Turns a NetStructure, whose places and transitions are numbered from 1, into the zero-based net
 * the symbolic engine reads. SymbolicNetOf copies the initial marking, refusing ω, then has
 * TransitionOf merge each transition's input and output lists into one arc per place. Units is
 * left empty.
 */
#include "symbolic/SymbolicNet.h"

#include <map>

namespace zandorim {

namespace {

SymbolicTransition TransitionOf(const NetStructure& net, int t) {
  SymbolicTransition transition;
  std::map<int, SymbolicArc> arcs;
  // An arc's weight is the number of times its place is listed: place 3 twice among the inputs and
  // once among the outputs gives Place 2, Consume 2, Produce 1. An unknown place adds no arc, so
  // every Place kept is a valid index.
  const auto add = [&](const NetList& list, int32_t SymbolicArc::*field) {
    for (const NetNode& arc : list) {
      const int p = PlaceNumberOf(arc.Name);
      if (p < 1 || p > net.PlaceCount) {
        transition.Never = true;
        continue;
      }
      arcs[p - 1].Place = p - 1;
      ++(arcs[p - 1].*field);
    }
  };
  add(net.Inputs[size_t(t)], &SymbolicArc::Consume);
  add(net.Outputs[size_t(t)], &SymbolicArc::Produce);
  if (net.Inputs[size_t(t)].empty()) transition.Never = true;
  for (const auto& [place, arc] : arcs) transition.Arcs.push_back(arc);
  return transition;
}

}  // namespace

Result<SymbolicNet> SymbolicNetOf(const NetStructure& net) {
  SymbolicNet symbolic;
  symbolic.PlaceCount = net.PlaceCount;
  for (int p = 1; p <= net.PlaceCount; ++p) {
    // The places' Values: a net of more places than Marking holds keeps its marking there.
    const int16_t tokens = p <= int(net.Places.size()) ? net.Places[size_t(p) - 1].Value : net.Marking[size_t(p)];
    if (tokens == Omega)
      return Failed(ResultCode::NotSupported, "the initial marking holds ω, which no finite set of markings holds");
    symbolic.Initial.push_back(tokens);
  }
  for (int t = 1; t <= net.TransitionCount; ++t) symbolic.Transitions.push_back(TransitionOf(net, t));
  return symbolic;
}

}  // namespace zandorim
