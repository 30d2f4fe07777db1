#pragma once
// MarkingInvariants: what holds in every reachable marking of a net, as its P-semiflows say,
// in the form the reachability tree takes it.
//
// Every firing keeps each weighted token sum at its value in the initial marking. When the
// sums weigh every place, no reachable marking is greater than another (y·M' = y·M with y > 0
// and M' >= M gives M' = M), so no node covers an ancestor and no ω arises. The one-token
// groups are sets of places that hold one token at most between them (PackedLayout packs each
// into one field). A marking read back from a file is held to the same sums before the tree
// relies on them.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "reach/PackedLayout.h"

namespace zandorim {

struct MarkingInvariants {
  struct WeightedSum {
    std::vector<std::pair<int, int64_t>> Weights;  // place and its positive weight
    int64_t Value = 0;
  };
  std::vector<WeightedSum> Sums;
  // The sums weigh every place and the initial marking holds no ω.
  bool NoneGreater = false;
  std::vector<PackedLayout::Group> OneTokenGroups;

  // Whether the marking (slots 1..P) has every sum's value; false where a weighed place holds ω.
  bool Keeps(const int16_t* m) const;
  // The sum's value in the marking; none where a weighed place holds ω or it passes 64 bits.
  static std::optional<int64_t> ValueIn(const WeightedSum& sum, const int16_t* m);
};

}  // namespace zandorim
