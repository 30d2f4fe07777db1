/*
 * Sorts a net into classes by its arcs and by what an exploration found. ClassifyStructure scans
 * the transitions, then the places, then searches the graph, and returns a fresh NetClassification
 * with only the structural entries set. ClassifyBehaviour then writes the remaining entries into
 * such an object, turning verdicts into optional truth values. It has to run second, because a new
 * result from ClassifyStructure carries no behavioural values.
 */
#include "analysis/NetClassification.h"

#include <algorithm>
#include <vector>

#include "analysis/GlobalProperties.h"
#include "structure/NetMatrix.h"

namespace zandorim {

namespace {

// Indexed by the enumerator's value, so the order must match NetProperty exactly: a name inserted
// or moved here alone would shift both lookups below.
constexpr std::array<std::string_view, NetPropertyCount> kNames = {
    "ORDINARY",          "SIMPLE_FREE_CHOICE", "EXTENDED_FREE_CHOICE", "STATE_MACHINE",   "MARKED_GRAPH",
    "CONNECTED",         "STRONGLY_CONNECTED", "SOURCE_PLACE",         "SINK_PLACE",      "SOURCE_TRANSITION",
    "SINK_TRANSITION",   "LOOP_FREE",          "CONSERVATIVE",         "SUBCONSERVATIVE", "NESTED_UNITS",
    "SAFE",              "DEADLOCK",           "QUASI_LIVE",           "LIVE",            "REVERSIBLE",
    "DEAD_PLACES",       "DEAD_TRANSITIONS",
};

// Compares position by position and ignores weights, so both lists must name their places in the
// same order: places 1, 3 match 1, 3 but not 3, 1.
bool SamePlaces(const std::vector<WeightedArc>& a, const std::vector<WeightedArc>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const WeightedArc& x, const WeightedArc& y) { return x.Node == y.Node; });
}

int TotalWeight(const std::vector<WeightedArc>& arcs) {
  int sum = 0;
  for (const WeightedArc& a : arcs) sum += a.Weight;
  return sum;
}

// Nodes 0..P-1 are the places, P..P+T-1 the transitions. Counts the nodes reached from node 0
// along arcs forward, backward, or both.
int Reached(const NetMatrix& net, bool forward, bool backward) {
  const int places = net.PlaceCount();
  const int total = places + net.TransitionCount();
  // Without this, seen[0] below would lie outside an empty vector. The 0 equals the node count, so
  // a net with no nodes counts as connected.
  if (total == 0) return 0;
  std::vector<uint8_t> seen(size_t(total), 0);
  std::vector<int> stack{0};
  seen[0] = 1;
  int count = 1;
  const auto visit = [&](int node) {
    if (!seen[size_t(node)]) {
      // Marked when pushed, not when popped, so a node reached along several arcs is stacked and
      // counted once.
      seen[size_t(node)] = 1;
      ++count;
      stack.push_back(node);
    }
  };
  while (!stack.empty()) {
    const int node = stack.back();
    stack.pop_back();
    const bool place = node < places;
    const int number = place ? node + 1 : node - places + 1;
    // Forward from a place: its output transitions; from a transition: its output places.
    const auto& ahead = place ? net.PlaceOutputs(number) : net.Outputs(number);
    const auto& behind = place ? net.PlaceInputs(number) : net.Inputs(number);
    // Turns a neighbour's number, counted from 1, into its node. With 3 places, transition 2 seen
    // from a place is node 2 + 2 = 4, and place 2 seen from a transition is node 2 - 1 = 1.
    const int offset = place ? places - 1 : -1;
    if (forward) {
      for (const WeightedArc& a : ahead) visit(a.Node + offset);
    }
    if (backward) {
      for (const WeightedArc& a : behind) visit(a.Node + offset);
    }
  }
  return count;
}

std::optional<bool> Decided(Verdict v) {
  if (v == Verdict::Undecided) return std::nullopt;
  return v == Verdict::True;
}

}  // namespace

std::string_view NetPropertyName(NetProperty property) { return kNames[static_cast<size_t>(property)]; }

std::optional<NetProperty> NetPropertyNamed(std::string_view name) {
  const auto it = std::find(kNames.begin(), kNames.end(), name);
  if (it == kNames.end()) return std::nullopt;
  return static_cast<NetProperty>(it - kNames.begin());
}

NetClassification ClassifyStructure(const NetMatrix& net, bool nestedUnits) {
  const int places = net.PlaceCount();
  const int transitions = net.TransitionCount();
  // Flags for "every" start true and flags for "some" start false, so a net without transitions
  // stays ordinary, a state machine and conservative.
  bool ordinary = true, stateMachine = true, sourceTransition = false, sinkTransition = false;
  bool loopFree = true, conservative = true, subconservative = true;
  for (int t = 1; t <= transitions; ++t) {
    const auto& in = net.Inputs(t);
    const auto& out = net.Outputs(t);
    for (const auto* arcs : {&in, &out}) {
      for (const WeightedArc& a : *arcs) ordinary = ordinary && a.Weight == 1;
    }
    stateMachine = stateMachine && in.size() == 1 && out.size() == 1;
    sourceTransition = sourceTransition || in.empty();
    sinkTransition = sinkTransition || out.empty();
    for (const WeightedArc& a : in) {
      loopFree = loopFree && std::none_of(out.begin(), out.end(), [&](const WeightedArc& b) { return b.Node == a.Node; });
    }
    const int taken = TotalWeight(in), given = TotalWeight(out);
    // Taking 2 and giving 1 clears conservative but keeps subconservative; taking 1 and giving 2
    // clears both.
    conservative = conservative && taken == given;
    subconservative = subconservative && taken >= given;
  }

  bool simpleFreeChoice = true, extendedFreeChoice = true, markedGraph = true;
  bool sourcePlace = false, sinkPlace = false;
  for (int p = 1; p <= places; ++p) {
    const auto& consumers = net.PlaceOutputs(p);
    markedGraph = markedGraph && net.PlaceInputs(p).size() == 1 && consumers.size() == 1;
    sourcePlace = sourcePlace || net.PlaceInputs(p).empty();
    sinkPlace = sinkPlace || consumers.empty();
    // Only a shared place restricts free choice. The skip must follow the tests above, which
    // concern every place.
    if (consumers.size() < 2) continue;
    const auto& first = net.Inputs(consumers.front().Node);
    for (const WeightedArc& c : consumers) {
      const auto& in = net.Inputs(c.Node);
      simpleFreeChoice = simpleFreeChoice && in.size() == 1;
      // Comparing each consumer with the first is enough: lists that equal the first equal one
      // another.
      extendedFreeChoice = extendedFreeChoice && SamePlaces(in, first);
    }
  }

  const int nodes = places + transitions;
  NetClassification c;
  c[NetProperty::Ordinary] = ordinary;
  c[NetProperty::SimpleFreeChoice] = simpleFreeChoice;
  c[NetProperty::ExtendedFreeChoice] = extendedFreeChoice;
  c[NetProperty::StateMachine] = stateMachine;
  c[NetProperty::MarkedGraph] = markedGraph;
  c[NetProperty::Connected] = Reached(net, true, true) == nodes;
  // If node 0 reaches every node and every node reaches node 0, any two are joined through it; the
  // backward search finds the nodes that reach it.
  c[NetProperty::StronglyConnected] = Reached(net, true, false) == nodes && Reached(net, false, true) == nodes;
  c[NetProperty::SourcePlace] = sourcePlace;
  c[NetProperty::SinkPlace] = sinkPlace;
  c[NetProperty::SourceTransition] = sourceTransition;
  c[NetProperty::SinkTransition] = sinkTransition;
  c[NetProperty::LoopFree] = loopFree;
  c[NetProperty::Conservative] = conservative;
  c[NetProperty::Subconservative] = subconservative;
  c[NetProperty::NestedUnits] = nestedUnits;
  return c;
}

void ClassifyBehaviour(const GlobalProperties& p, NetClassification& c) {
  c[NetProperty::Safe] = Decided(p.Safe);
  c[NetProperty::Deadlock] = Decided(p.Deadlock);
  c[NetProperty::QuasiLive] = Decided(p.QuasiLive);
  c[NetProperty::Live] = Decided(p.Live);
  c[NetProperty::Reversible] = Decided(p.Reversible);
  // Some transition never fires exactly when the net is not quasi-live.
  const std::optional<bool> quasiLive = Decided(p.QuasiLive);
  c[NetProperty::DeadTransitions] = quasiLive ? std::optional<bool>(!*quasiLive) : std::nullopt;
  // The places never marked are known once every reachable marking was seen.
  const bool complete = p.End == ExplorationEnd::Complete || (p.Coverability && p.TreeComplete);
  // In a partial exploration a place unmarked so far may still be marked later, so no value is
  // given.
  c[NetProperty::DeadPlaces] = complete ? std::optional<bool>(!p.DeadPlaces.empty()) : std::nullopt;
}

}  // namespace zandorim
