#pragma once
// CompiledNet: the firing rule of NetStructure::Fire, worked out once per transition, so that
// a build tests and fires a transition by its few changed places instead of walking and
// counting its arc lists by name.
//
// Transition t is enabled in m exactly when Fire would fire it: t has input arcs, every arc
// names a place in 1..P, and every place k that t touches holds ω, or holds at least Consume
// tokens and at most MaxTokens after the firing (m[k] - Consume + Produce). Firing adds
// Produce - Consume to each such place that does not hold ω.

#include <cstdint>
#include <span>
#include <vector>

#include "net/NetStructure.h"

namespace zandorim {

struct PlaceChange {
  int32_t Place = 0;
  int32_t Consume = 0;  // input arcs from the place, under all names of the place
  int32_t Produce = 0;  // output arcs into the place
  int32_t Delta() const { return Produce - Consume; }
};

class CompiledNet {
 public:
  explicit CompiledNet(const NetStructure& net);

  int PlaceCount() const { return placeCount_; }
  int TransitionCount() const { return static_cast<int>(rules_.size()) - 1; }

  // m is indexed by place number (slot 0 unused).
  bool IsEnabled(const int16_t* m, int t) const {
    const Rule& rule = rules_[t];
    if (rule.Never) return false;
    for (const PlaceChange* c = changes_.data() + rule.First, *end = c + rule.Count; c != end; ++c) {
      const int v = m[c->Place];
      if (v == Omega) continue;
      if (v < c->Consume || v - c->Consume + c->Produce > MaxTokens) return false;
    }
    return true;
  }
  // Whether t has input arcs and every arc names a place: otherwise it is never enabled.
  bool CanFire(int t) const { return !rules_[t].Never; }
  // Every place t touches (Consume or Produce above 0), in ascending place order.
  std::span<const PlaceChange> Touched(int t) const {
    const Rule& rule = rules_[t];
    return {changes_.data() + rule.First, rule.Count};
  }
  // The places an enabled t changes (Delta != 0), in ascending place order.
  std::span<const PlaceChange> Changes(int t) const {
    const Rule& rule = rules_[t];
    return {changes_.data() + rule.FirstChange, rule.ChangeCount};
  }
  // Fires an enabled t in place.
  void Apply(int16_t* m, int t) const {
    for (const PlaceChange& c : Changes(t)) {
      if (m[c.Place] != Omega) m[c.Place] = static_cast<int16_t>(m[c.Place] + c.Delta());
    }
  }
  // Fire's contract: fires t and returns true when it is enabled, else leaves m alone.
  bool Fire(int16_t* m, int t) const {
    if (!IsEnabled(m, t)) return false;
    Apply(m, t);
    return true;
  }

 private:
  struct Rule {
    bool Never = true;
    uint32_t First = 0, Count = 0;              // every touched place, for the test
    uint32_t FirstChange = 0, ChangeCount = 0;  // the places that change, for firing
  };
  int placeCount_ = 0;
  std::vector<Rule> rules_;  // index 0 unused
  std::vector<PlaceChange> changes_;
};

}  // namespace zandorim
