/*
 * Finds siphons and traps with one worklist algorithm, in which a flag swaps inputs and outputs so
 * that the same code serves both. Shrink cuts a set down to its largest siphon or trap; Enumerate
 * relies on it to drop parts of the search that hold nothing and to pare a set down place by
 * place. The public functions build a short-lived rule over the caller's net and keep no state
 * between calls. Sets are worked on as one byte per place and handed out as ascending place
 * numbers.
 */
#include "analysis/SiphonsAndTraps.h"

#include <algorithm>

#include "structure/NetMatrix.h"

namespace zandorim {

namespace {

using Members = std::vector<uint8_t>;  // per place 1..P

// The rule of a siphon, or, with the arcs turned round, of a trap: a place stays only while
// every transition that feeds it (for a trap: that it feeds) has a place of the set among
// its inputs (for a trap: among its outputs).
class PlaceSetRule {
 public:
  PlaceSetRule(const NetMatrix& net, bool trap) : net_(net), trap_(trap) {}

  // Shrinks the set to its largest siphon (trap); returns its size.
  int Shrink(Members& in) const {
    const int transitions = net_.TransitionCount();
    std::vector<int> count(size_t(transitions) + 1, 0);
    std::vector<int> empty;
    for (int t = 1; t <= transitions; ++t) {
      // Members are added up, so each must be exactly 0 or 1; arc weights play no part. A
      // transition that needs no place starts at 0 and rules out every place it feeds.
      for (const auto& a : Needs(t)) count[size_t(t)] += in[size_t(a.Node)];
      if (count[size_t(t)] == 0) empty.push_back(t);
    }
    // In a net of just place 1 -> transition 1 -> place 2, the set {2} gives transition 1 a count
    // of 0, so place 2 goes and the size is 0; with {1, 2} the count is 1 and both stay.
    while (!empty.empty()) {
      const int t = empty.back();
      empty.pop_back();
      for (const auto& a : Feeds(t)) {
        const int p = a.Node;
        // A place fed by several such transitions must lower the counts only once, or they would
        // fall below the places really left.
        if (!in[size_t(p)]) continue;
        in[size_t(p)] = 0;
        for (const auto& u : NeededBy(p)) {
          if (--count[size_t(u.Node)] == 0) empty.push_back(u.Node);
        }
      }
    }
    int size = 0;
    for (size_t p = 1; p < in.size(); ++p) size += in[p];
    return size;
  }

  PlaceSetList Enumerate(size_t limit) const {
    const int places = net_.PlaceCount();
    struct Problem {
      Members Allowed, Required;
    };
    std::vector<Problem> stack;
    stack.push_back({Members(size_t(places) + 1, 1), Members(size_t(places) + 1, 0)});
    stack.back().Allowed[0] = 0;
    PlaceSetList list;
    size_t visits = 0;
    while (!stack.empty()) {
      // Bounds the work as well as the result, since many parts may yield no set: a limit of 200
      // stops after 10000 parts.
      if (++visits > limit * 50 || list.Sets.size() >= limit) {
        list.LimitReached = true;
        break;
      }
      Problem problem = std::move(stack.back());
      stack.pop_back();
      Members set = problem.Allowed;
      // The largest set inside Allowed holds every other one there, so if it lacks a required
      // place the whole part can be dropped.
      if (Shrink(set) == 0 || !Includes(set, problem.Required)) continue;
      Members required = problem.Required;
      // One pass is enough: a place that cannot be left out of a larger set cannot be left out of
      // a smaller one either.
      for (int q = 1; q <= places; ++q) {
        if (!set[size_t(q)] || required[size_t(q)]) continue;
        Members smaller = set;
        smaller[size_t(q)] = 0;
        if (Shrink(smaller) > 0 && Includes(smaller, required)) {
          set = std::move(smaller);
        } else {
          required[size_t(q)] = 1;  // every such set inside this one holds q
        }
      }
      // Without required places the set is minimal already.
      const bool anyRequired = std::find(problem.Required.begin(), problem.Required.end(), 1) != problem.Required.end();
      // Otherwise a smaller set lacking a required place may exist; this one is then not listed,
      // but its parts are still searched.
      if (!anyRequired || IsMinimal(set)) list.Sets.push_back(ToPlaces(set));
      // The parts that leave out one more place of the set, last part first on the stack.
      std::vector<int> free;
      for (int q = 1; q <= places; ++q) {
        if (set[size_t(q)] && !problem.Required[size_t(q)]) free.push_back(q);
      }
      // With the set {2, 5, 7} and nothing required, the parts are: without 2; without 5 but with
      // 2; without 7 but with 2 and 5.
      for (size_t i = free.size(); i-- > 0;) {
        Problem part{problem.Allowed, problem.Required};
        part.Allowed[size_t(free[i])] = 0;
        for (size_t k = 0; k < i; ++k) part.Required[size_t(free[k])] = 1;
        stack.push_back(std::move(part));
      }
    }
    std::sort(list.Sets.begin(), list.Sets.end(), [](const PlaceSet& a, const PlaceSet& b) {
      return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return list;
  }

 private:
  const std::vector<WeightedArc>& Needs(int t) const { return trap_ ? net_.Outputs(t) : net_.Inputs(t); }
  const std::vector<WeightedArc>& Feeds(int t) const { return trap_ ? net_.Inputs(t) : net_.Outputs(t); }
  const std::vector<WeightedArc>& NeededBy(int p) const {
    return trap_ ? net_.PlaceInputs(p) : net_.PlaceOutputs(p);
  }

  static bool Includes(const Members& set, const Members& required) {
    for (size_t p = 1; p < set.size(); ++p) {
      if (required[p] && !set[p]) return false;
    }
    return true;
  }

  bool IsMinimal(const Members& set) const {
    // Any smaller siphon (trap) misses some place q of the set, so Shrink would find it after
    // removing that q alone.
    for (size_t q = 1; q < set.size(); ++q) {
      if (!set[q]) continue;
      Members smaller = set;
      smaller[q] = 0;
      if (Shrink(smaller) > 0) return false;
    }
    return true;
  }

  static PlaceSet ToPlaces(const Members& set) {
    PlaceSet places;
    for (size_t p = 1; p < set.size(); ++p) {
      if (set[p]) places.push_back(int(p));
    }
    return places;
  }

  const NetMatrix& net_;
  bool trap_;
};

PlaceSet LargestWithin(const NetMatrix& net, const PlaceSet& places, bool trap) {
  Members in(size_t(net.PlaceCount()) + 1, 0);
  for (const int p : places) {
    // Numbers outside 1..P are ignored, and duplicates set the same byte.
    if (p >= 1 && p <= net.PlaceCount()) in[size_t(p)] = 1;
  }
  PlaceSetRule(net, trap).Shrink(in);
  PlaceSet result;
  for (int p = 1; p <= net.PlaceCount(); ++p) {
    if (in[size_t(p)]) result.push_back(p);
  }
  return result;
}

}  // namespace

PlaceSetList MinimalSiphons(const NetMatrix& net, size_t limit) { return PlaceSetRule(net, false).Enumerate(limit); }
PlaceSetList MinimalTraps(const NetMatrix& net, size_t limit) { return PlaceSetRule(net, true).Enumerate(limit); }

PlaceSet LargestSiphonWithin(const NetMatrix& net, const PlaceSet& places) { return LargestWithin(net, places, false); }
PlaceSet LargestTrapWithin(const NetMatrix& net, const PlaceSet& places) { return LargestWithin(net, places, true); }

bool ContainsMarkedTrap(const NetMatrix& net, const PlaceSet& places) {
  for (const int p : LargestTrapWithin(net, places)) {
    if (net.Initial()[size_t(p)] != 0) return true;
  }
  return false;
}

}  // namespace zandorim
