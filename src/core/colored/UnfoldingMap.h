#pragma once
// UnfoldingMap: what each place and transition of a coloured net became in its unfolding, for
// the formulas that name the coloured ones (the tokens of a coloured place are those of its
// places; a coloured transition is fireable when one of its transitions is), and what the
// unfolding removed.

#include <cstdint>
#include <string>
#include <vector>

#include "colored/ColouredNet.h"
#include "colored/Unfolding.h"

namespace zandorim {

struct UnfoldingMap {
  struct Group {
    std::string Id;            // the coloured place's or transition's id
    std::vector<int> Members;  // its places or transitions in the unfolded net, from 1
  };
  std::vector<Group> Places;
  std::vector<Group> Transitions;
  uint64_t RemovedPlaces = 0;       // places never marked: each keeps 0 tokens throughout
  uint64_t RemovedTransitions = 0;  // transitions that never fire
};

UnfoldingMap MapOf(const ColouredNet& coloured, const UnfoldedNet& unfolded);

}  // namespace zandorim
