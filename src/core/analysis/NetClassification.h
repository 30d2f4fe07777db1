#pragma once
// NetClassification: the classes a net belongs to, under the names and definitions of the
// model-checking contest's generic properties.
//
// Structural (from the arcs alone; arc weights count where a definition speaks of them):
//   ORDINARY              every arc has weight 1
//   SIMPLE_FREE_CHOICE    transitions sharing an input place have no other input place
//   EXTENDED_FREE_CHOICE  transitions sharing an input place have the same input places
//   STATE_MACHINE         every transition has exactly one input and one output place
//   MARKED_GRAPH          every place has exactly one input and one output transition
//   CONNECTED             an undirected path joins every two nodes (places or transitions)
//   STRONGLY_CONNECTED    a directed path joins every two nodes
//   SOURCE_PLACE / SINK_PLACE            some place has no input / no output transition
//   SOURCE_TRANSITION / SINK_TRANSITION  some transition has no input / no output place
//   LOOP_FREE             no transition has a place that is both its input and its output
//   CONSERVATIVE          every transition takes as many tokens as it gives (weights summed)
//   SUBCONSERVATIVE       every transition takes at least as many tokens as it gives
//   NESTED_UNITS          the file structures the places into nested sequential units
// Behavioural (from the reachability graph, under the system's firing rule):
//   SAFE, DEADLOCK (some reachable marking enables nothing), QUASI_LIVE (every transition
//   fires somewhere), LIVE, REVERSIBLE (the initial marking stays reachable), DEAD_PLACES
//   (some place is never marked), DEAD_TRANSITIONS (some transition never fires).
// A property that could not be decided has no value.

#include <array>
#include <optional>
#include <string_view>

namespace zandorim {

class NetMatrix;
struct GlobalProperties;

enum class NetProperty : int {
  Ordinary,
  SimpleFreeChoice,
  ExtendedFreeChoice,
  StateMachine,
  MarkedGraph,
  Connected,
  StronglyConnected,
  SourcePlace,
  SinkPlace,
  SourceTransition,
  SinkTransition,
  LoopFree,
  Conservative,
  Subconservative,
  NestedUnits,
  Safe,
  Deadlock,
  QuasiLive,
  Live,
  Reversible,
  DeadPlaces,
  DeadTransitions,
};
inline constexpr int NetPropertyCount = static_cast<int>(NetProperty::DeadTransitions) + 1;
inline constexpr int StructuralPropertyCount = static_cast<int>(NetProperty::NestedUnits) + 1;

// The contest's generic properties, in the order its answers are given: every property
// above but QUASI_LIVE, which the contest does not ask.
inline constexpr std::array<NetProperty, NetPropertyCount - 1> GenericProperties = {
    NetProperty::Ordinary,         NetProperty::SimpleFreeChoice, NetProperty::ExtendedFreeChoice,
    NetProperty::StateMachine,     NetProperty::MarkedGraph,      NetProperty::Connected,
    NetProperty::StronglyConnected, NetProperty::SourcePlace,     NetProperty::SinkPlace,
    NetProperty::SourceTransition, NetProperty::SinkTransition,   NetProperty::LoopFree,
    NetProperty::Conservative,     NetProperty::Subconservative,  NetProperty::NestedUnits,
    NetProperty::Safe,             NetProperty::Deadlock,         NetProperty::Live,
    NetProperty::Reversible,       NetProperty::DeadPlaces,       NetProperty::DeadTransitions,
};

// "ORDINARY", "SIMPLE_FREE_CHOICE", ...
std::string_view NetPropertyName(NetProperty property);
// The property of the name, or none.
std::optional<NetProperty> NetPropertyNamed(std::string_view name);

struct NetClassification {
  std::array<std::optional<bool>, NetPropertyCount> Values{};

  std::optional<bool> operator[](NetProperty p) const { return Values[static_cast<size_t>(p)]; }
  std::optional<bool>& operator[](NetProperty p) { return Values[static_cast<size_t>(p)]; }
};

// The structural properties; the behavioural ones are left without a value. nestedUnits:
// the file carried a unit structure (a NET file never does).
NetClassification ClassifyStructure(const NetMatrix& net, bool nestedUnits);

// Fills in the behavioural properties from what the exploration decided.
void ClassifyBehaviour(const GlobalProperties& properties, NetClassification& classes);

}  // namespace zandorim
