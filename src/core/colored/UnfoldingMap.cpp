/*
 * Groups the unfolded places and transitions by the coloured one in their Origin; it has to run
 * after any removal, which renumbers them.
 */
#include "colored/UnfoldingMap.h"

namespace zandorim {

UnfoldingMap MapOf(const ColouredNet& coloured, const UnfoldedNet& unfolded) {
  UnfoldingMap map;
  // Groups are made for all coloured items first, so one with nothing left keeps an empty Members.
  for (const ColouredPlace& place : coloured.Places) map.Places.push_back({place.Id, {}});
  for (const ColouredTransition& transition : coloured.Transitions) map.Transitions.push_back({transition.Id, {}});
  for (size_t p = 0; p < unfolded.Places.size(); ++p)
    map.Places[size_t(unfolded.Places[p].Origin)].Members.push_back(int(p) + 1);
  for (size_t t = 0; t < unfolded.Transitions.size(); ++t)
    map.Transitions[size_t(unfolded.Transitions[t].Origin)].Members.push_back(int(t) + 1);
  map.RemovedPlaces = unfolded.RemovedPlaces;
  map.RemovedTransitions = unfolded.RemovedTransitions;
  return map;
}

}  // namespace zandorim
