/*
 * Chooses which places share a level and how the levels are stacked, aiming at a small sum of
 * transition spans. Places are first gathered into groups, and each transition is reduced to the
 * groups it touches. From there the work is on a position array, indexed by group and always a
 * permutation of 0 to n - 1, which ForceRound recomputes as a whole and SwapNeighbours adjusts in
 * place. Only at the end are positions turned into levels.
 */
#include "symbolic/VariableOrder.h"

#include <algorithm>
#include <numeric>

namespace zandorim {

namespace {

constexpr int ForceRounds = 40;
constexpr int SwapPasses = 50;

// The variables before ordering: the units in the order of their first place, then a
// variable for each place outside every unit, in place order.
std::vector<std::vector<int>> Groups(const SymbolicNet& net) {
  // Places out of range or already taken by an earlier unit are passed over, so each place ends up
  // in exactly one group.
  std::vector<std::vector<int>> groups;
  std::vector<bool> grouped(size_t(net.PlaceCount), false);
  for (const std::vector<int>& unit : net.Units) {
    std::vector<int> places;
    for (const int p : unit)
      if (p >= 0 && p < net.PlaceCount && !grouped[size_t(p)]) {
        grouped[size_t(p)] = true;
        places.push_back(p);
      }
    if (!places.empty()) groups.push_back(std::move(places));
  }
  for (int p = 0; p < net.PlaceCount; ++p)
    if (!grouped[size_t(p)]) groups.push_back({p});
  return groups;
}

// For each transition, the groups it touches.
std::vector<std::vector<int>> TouchedGroups(const SymbolicNet& net, const std::vector<std::vector<int>>& groups) {
  std::vector<int> groupOf(size_t(net.PlaceCount), 0);
  for (size_t g = 0; g < groups.size(); ++g)
    for (const int p : groups[g]) groupOf[size_t(p)] = int(g);
  std::vector<std::vector<int>> touched;
  for (const SymbolicTransition& t : net.Transitions) {
    std::vector<int> list;
    for (const SymbolicArc& arc : t.Arcs) list.push_back(groupOf[size_t(arc.Place)]);
    // A group counts once per transition however many of its places are touched; otherwise a large
    // unit would drag the centre in ForceRound toward itself.
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    touched.push_back(std::move(list));
  }
  return touched;
}

long long SpanOfPositions(const std::vector<std::vector<int>>& touched, const std::vector<int>& position) {
  long long span = 0;
  for (const std::vector<int>& list : touched) {
    if (list.empty()) continue;
    int low = position[size_t(list[0])], high = low;
    for (const int g : list) low = std::min(low, position[size_t(g)]), high = std::max(high, position[size_t(g)]);
    span += high - low;
  }
  return span;
}

// One round of FORCE: the new rank of every group.
std::vector<int> ForceRound(const std::vector<std::vector<int>>& touched, const std::vector<int>& position) {
  // With four groups in order and one transition touching groups 0 and 3, the centre is 1.5. The
  // wanted positions are 1.5, 1, 2 and 1.5, the order becomes 1, 0, 3, 2, and the span falls from
  // 3 to 1.
  const size_t n = position.size();
  std::vector<double> sum(n, 0.0), weight(n, 0.0);
  for (const std::vector<int>& list : touched) {
    if (list.empty()) continue;
    double centre = 0;
    for (const int g : list) centre += position[size_t(g)];
    centre /= double(list.size());
    for (const int g : list) sum[size_t(g)] += centre, weight[size_t(g)] += 1;
  }
  std::vector<double> wanted(n);
  // A group no transition touches wants to stay where it is; this also avoids dividing by zero.
  for (size_t g = 0; g < n; ++g) wanted[g] = weight[g] > 0 ? sum[g] / weight[g] : position[g];
  std::vector<int> byWanted(n);
  std::iota(byWanted.begin(), byWanted.end(), 0);
  // Groups wanting the same position are ranked by group number, which keeps the result
  // deterministic.
  std::stable_sort(byWanted.begin(), byWanted.end(), [&](int a, int b) { return wanted[size_t(a)] < wanted[size_t(b)]; });
  std::vector<int> next(n);
  for (size_t rank = 0; rank < n; ++rank) next[size_t(byWanted[rank])] = int(rank);
  return next;
}

// The span of one transition's groups at these positions.
int SpanOfOne(const std::vector<int>& list, const std::vector<int>& position) {
  // The list must not be empty. SwapNeighbours meets this by taking its transitions from
  // transitionsOf, where each has at least one group.
  int low = position[size_t(list[0])], high = low;
  for (const int g : list) low = std::min(low, position[size_t(g)]), high = std::max(high, position[size_t(g)]);
  return high - low;
}

// Swaps of neighbouring groups while one shortens the sum of spans: FORCE leaves the groups
// near their centres, and this settles each against its neighbours. A swap changes only the
// spans of the transitions of the two groups, so a pass costs the arcs, not the square.
void SwapNeighbours(const std::vector<std::vector<int>>& touched, std::vector<int>& position) {
  const size_t n = position.size();
  std::vector<std::vector<int>> transitionsOf(n);
  for (size_t t = 0; t < touched.size(); ++t)
    for (const int g : touched[t]) transitionsOf[size_t(g)].push_back(int(t));
  // The inverse of position; the two must change together whenever a swap is kept.
  std::vector<int> groupAt(n);
  for (size_t g = 0; g < n; ++g) groupAt[size_t(position[g])] = int(g);
  // Stamps keep a transition that touches both groups from being counted twice. Each pass visits
  // every group, so stamps left by the previous pass have the other parity and cannot match.
  std::vector<int> mark(touched.size(), -1);
  for (int pass = 0; pass < SwapPasses; ++pass) {
    bool improved = false;
    for (size_t at = 0; at + 1 < n; ++at) {
      const int a = groupAt[at], b = groupAt[at + 1];
      std::vector<int> affected;
      for (const int g : {a, b})
        for (const int t : transitionsOf[size_t(g)])
          if (mark[size_t(t)] != int(at) * 2 + pass % 2) mark[size_t(t)] = int(at) * 2 + pass % 2, affected.push_back(t);
      long long before = 0, after = 0;
      for (const int t : affected) before += SpanOfOne(touched[size_t(t)], position);
      // The swap is tried on position alone and undone unless it helps. If a moves from 2 to 3 and
      // its only transition also touches position 5, the span drops from 3 to 2 and the swap
      // stays. Requiring a strict gain prevents swapping back and forth between equal orders.
      std::swap(position[size_t(a)], position[size_t(b)]);
      for (const int t : affected) after += SpanOfOne(touched[size_t(t)], position);
      if (after < before) {
        std::swap(groupAt[at], groupAt[at + 1]);
        improved = true;
      } else {
        std::swap(position[size_t(a)], position[size_t(b)]);
      }
    }
    if (!improved) break;
  }
}

}  // namespace

// The levels serve as the groups here, each at its own index. They should cover every place, since
// TouchedGroups counts a place it does not find as group 0.
long long SpanOf(const SymbolicNet& net, const std::vector<std::vector<int>>& levels) {
  std::vector<int> position(levels.size());
  std::iota(position.begin(), position.end(), 0);
  return SpanOfPositions(TouchedGroups(net, levels), position);
}

VariableOrder ChooseVariableOrder(const SymbolicNet& net, bool settled) {
  const std::vector<std::vector<int>> groups = Groups(net);
  const std::vector<std::vector<int>> touched = TouchedGroups(net, groups);
  std::vector<int> position(groups.size());
  std::iota(position.begin(), position.end(), 0);
  std::vector<int> best = position;
  long long bestSpan = SpanOfPositions(touched, position);
  // Each round starts from the last one even if that was worse, as a longer span may lead on to a
  // shorter one; best keeps the shortest seen, the earliest on a tie.
  for (int round = 0; round < ForceRounds; ++round) {
    position = ForceRound(touched, position);
    const long long span = SpanOfPositions(touched, position);
    if (span < bestSpan) bestSpan = span, best = position;
  }
  if (settled) {
    SwapNeighbours(touched, best);
    bestSpan = SpanOfPositions(touched, best);
  }
  VariableOrder order;
  // Positions count from the top and Levels from the bottom: with three groups, position 0 goes to
  // index 2, which is level 3.
  order.Levels.resize(groups.size());
  // The first group of the best order is the top level.
  for (size_t g = 0; g < groups.size(); ++g) order.Levels[groups.size() - 1 - size_t(best[g])] = groups[g];
  order.Span = bestSpan;
  return order;
}

// Span needs no update, because reversing the levels leaves every top-to-bottom distance
// unchanged.
VariableOrder Flipped(VariableOrder order) {
  std::reverse(order.Levels.begin(), order.Levels.end());
  return order;
}

}  // namespace zandorim
