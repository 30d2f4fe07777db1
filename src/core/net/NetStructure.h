#pragma once
// NetStructure: the formal description M = (P, T, I, O, µ) of the open net.
//
// Places and transitions are numbered from 1 and named "p"+i and "t"+i. An arc is a list
// node carrying the name of the place at its other end; a place named k times in a
// transition's list is an arc of weight k. The place number of a name is the decimal
// number after its first character, which itself is never examined. Token counts are
// 16-bit; -1 stands for ω.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zandorim {

// One node of every list of the net: a place, a transition or an arc end.
struct NetNode {
  int16_t Value = 0;  // place nodes: initial token count (-1 = ω); all others 0
  std::string Name;   // "p"+i or "t"+i, at most 5 characters in a well-formed net

  bool operator==(const NetNode&) const = default;
};

// The lists keep their nodes in the order they were appended.
using NetList = std::vector<NetNode>;

constexpr int MaxNetNodes = 1000;     // places or transitions a net of the editor and NET file can hold
// Places or transitions a net read only to be analysed can hold (a large PNML file or an
// unfolded coloured net): as many as 16-bit numbers name.
constexpr int MaxAnalysedNodes = 32767;
// What a net is built for: the editor and its NET file (MaxNetNodes), or an analysis alone
// (MaxAnalysedNodes).
enum class NetCapacity : uint8_t { Editor, Analysis };
constexpr int16_t Omega = -1;         // the token count that stands for ω
constexpr int16_t MaxTokens = 32767;  // the most tokens a place can hold

// Every array indexed by place or transition number has one extra entry: index 0 is unused.
using PlaceMarking = std::array<int16_t, MaxNetNodes + 1>;

// One list per transition (or place) number, index 0 unused: MaxNetNodes + 1 of them, more in
// a net built for analysis alone (NetBuilder).
struct NodeLists : std::vector<NetList> {
  NodeLists() : std::vector<NetList>(MaxNetNodes + 1) {}
};

// Appends a copy of the node at the tail of the list.
void AppendNode(NetList& list, const NetNode& node);
// Number of nodes whose name equals the name exactly; 0 for an empty list.
int16_t CountNodes(const NetList& list, std::string_view name);
// The first node whose name equals the name exactly, or null.
NetNode* FindNode(NetList& list, std::string_view name);
const NetNode* FindNode(const NetList& list, std::string_view name);

// The place number a name stands for: the decimal number after its first character,
// converted as atol converts it (optional sign, digits up to the first other character,
// 0 without digits), truncated to 16 bits.
int16_t PlaceNumberOf(std::string_view name);
// "p"+number or "t"+number.
std::string PlaceName(int number);
std::string TransitionName(int number);

class NetStructure {
 public:
  int16_t PlaceCount = 0;
  int16_t TransitionCount = 0;
  NetList Places;       // i-th node p{i}, Value = initial marking of place i
  NetList Transitions;  // i-th node t{i}, Value 0
  // The marking a build starts from; index 0 unused. A net of more than MaxNetNodes places,
  // built for analysis alone, keeps its initial marking in the Values of Places only.
  PlaceMarking Marking{};
  NodeLists Inputs;   // Inputs[t]: arcs place -> t
  NodeLists Outputs;  // Outputs[t]: arcs t -> place
  // Kept as part of the record; no operation of the system fills them.
  NodeLists PlaceInputs;
  NodeLists PlaceOutputs;
  int16_t OwnsLists = 1;

  // Appends p1..p{PlaceCount} with the Values of Marking, then t1..t{TransitionCount}.
  void NamePlaces();
  void NameTransitions();

  // Fires transition t in marking m if it is enabled and returns 1; otherwise returns 0
  // and leaves m as it was. A transition without input arcs is never enabled. A place
  // holding ω neither blocks nor changes. Two guards keep every result a real marking:
  // an arc whose place number is outside 1..PlaceCount names no place, so its transition
  // is never enabled; and a place holds at most MaxTokens, so a transition whose firing
  // would put more into a place is not enabled.
  int16_t Fire(PlaceMarking& m, int t) const;

  // Removes transition t (1..TransitionCount) and its arcs; later transitions move down.
  // A number that names no transition changes nothing.
  void DeleteTransition(int t);
  // Removes place p (1..PlaceCount) and every arc denoting it; later places move down.
  // A number that names no place changes nothing.
  void DeletePlace(int p);

  // The initial marking, slots 1..PlaceCount (slot 0 is 0), of a net of any size: from the
  // Values of Places where they are named, else from Marking.
  std::vector<int16_t> InitialCounts() const;
};

}  // namespace zandorim
