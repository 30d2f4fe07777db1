#pragma once
// EnablingIndex: which transitions a marking can enable, found from its marked places instead
// of testing every transition of the net.
//
// A transition that can fire at all consumes at least one token from each of its input places,
// so it is enabled only where its watched place (one of its input places: the one that feeds
// the fewest transitions) holds tokens. The index lists, for each place, the transitions it
// watches; a marking's candidates are those of its marked places (ω counts as marked), and
// only they are tested with CompiledNet::IsEnabled. On a wide net most places are empty in a
// given marking, so a handful of transitions are tested instead of hundreds.
//
// A net of few transitions has each of them tested, which is quicker there.
//
// The enabled transitions are met in ascending order, as a test of every transition meets
// them, so whatever is numbered in their order stays the same.

#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "reach/CompiledNet.h"

namespace zandorim {

class EnablingIndex {
 public:
  // The net must outlive the index.
  explicit EnablingIndex(const CompiledNet& net);

  // The caller's scratch: one bit per transition, all clear between calls.
  std::vector<uint64_t> MakeScratch() const { return std::vector<uint64_t>(size_t(net_->TransitionCount()) / 64 + 1, 0); }

  // Calls visit(t) for every transition enabled in m (indexed by place), in ascending order;
  // marked lists the places that m marks, in any order (a caller that walks m anyway gathers
  // them on the way).
  template <class Visit>
  void ForEachEnabled(const int16_t* m, std::span<const int32_t> marked, std::vector<uint64_t>& scratch,
                      Visit&& visit) const {
    if (testEvery_) {
      for (int t = 1; t <= net_->TransitionCount(); ++t)
        if (net_->IsEnabled(m, t)) visit(t);
      return;
    }
    MarkWatchedBy(0, scratch);
    for (const int32_t k : marked) MarkWatchedBy(k, scratch);
    for (size_t w = 0; w < scratch.size(); ++w) {
      for (uint64_t bits = scratch[w]; bits != 0; bits &= bits - 1) {
        const int t = int(w * 64) + std::countr_zero(bits);
        if (net_->IsEnabled(m, t)) visit(t);
      }
      scratch[w] = 0;
    }
  }
  // The same for a caller that has not gathered the marked places: they are gathered into
  // marked where they are needed.
  template <class Visit>
  void ForEachEnabledGathering(const int16_t* m, std::vector<int32_t>& marked, std::vector<uint64_t>& scratch,
                               Visit&& visit) const {
    if (!testEvery_) MarkedPlaces(m, marked);
    ForEachEnabled(m, marked, scratch, visit);
  }
  // The places m marks (ω included), in ascending order, into marked.
  void MarkedPlaces(const int16_t* m, std::vector<int32_t>& marked) const {
    // Without a branch: which places are marked is as good as random from one marking to
    // the next.
    marked.resize(size_t(net_->PlaceCount()) + 1);
    size_t count = 0;
    for (int k = 1; k <= net_->PlaceCount(); ++k) {
      marked[count] = k;
      count += m[k] != 0 ? 1 : 0;
    }
    marked.resize(count);
  }

 private:
  void MarkWatchedBy(int k, std::vector<uint64_t>& scratch) const {
    for (uint32_t i = watchStart_[size_t(k)], end = watchStart_[size_t(k) + 1]; i != end; ++i)
      scratch[watched_[i] >> 6] |= uint64_t(1) << (watched_[i] & 63);
  }

  // Below this many transitions, testing each is as quick as finding the candidates (a narrow
  // net's markings mark most of its places).
  static constexpr int FewTransitions = 48;

  const CompiledNet* net_;
  bool testEvery_;
  std::vector<uint32_t> watchStart_;  // per place (0..P, and the end): where its transitions begin
                                      // in watched_; place 0 holds any that consume nothing
  std::vector<uint32_t> watched_;     // transition numbers, grouped by watched place
};

}  // namespace zandorim
