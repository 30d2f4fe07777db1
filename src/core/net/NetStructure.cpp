/*
 * Names a net's places and transitions, fires a transition in a marking, and deletes nodes. An arc
 * knows its place only by name, so firing and deletion turn the name into a number through
 * PlaceNumberOf. Names, list slots and counts have to agree, which is why a deletion renumbers
 * everything after the removed node. The counts must be set before NamePlaces and NameTransitions
 * run, and both append to whatever the lists already hold.
 */
#include "net/NetStructure.h"

#include <algorithm>
#include <cstdlib>

namespace zandorim {

void AppendNode(NetList& list, const NetNode& node) { list.push_back(node); }

int16_t CountNodes(const NetList& list, std::string_view name) {
  return static_cast<int16_t>(
      std::count_if(list.begin(), list.end(), [&](const NetNode& n) { return n.Name == name; }));
}

NetNode* FindNode(NetList& list, std::string_view name) {
  auto it = std::find_if(list.begin(), list.end(), [&](const NetNode& n) { return n.Name == name; });
  return it == list.end() ? nullptr : &*it;
}

const NetNode* FindNode(const NetList& list, std::string_view name) {
  // The search changes nothing, so dropping const is harmless here, and the result goes out as a
  // pointer to const again.
  return FindNode(const_cast<NetList&>(list), name);
}

int16_t PlaceNumberOf(std::string_view name) {
  if (name.empty()) return 0;
  // atol needs a terminating null, which a string_view need not have, hence the copy. "p12|" gives
  // 12, "p" gives 0.
  const std::string digits(name.substr(1));
  return static_cast<int16_t>(std::atol(digits.c_str()));
}

std::string PlaceName(int number) { return "p" + std::to_string(number); }
std::string TransitionName(int number) { return "t" + std::to_string(number); }

void NetStructure::NamePlaces() {
  for (int i = 1; i <= PlaceCount; ++i) AppendNode(Places, {Marking[i], PlaceName(i)});
}

void NetStructure::NameTransitions() {
  for (int i = 1; i <= TransitionCount; ++i) AppendNode(Transitions, {0, TransitionName(i)});
}

int16_t NetStructure::Fire(PlaceMarking& m, int t) const {
  if (t < 1 || t > MaxNetNodes) return 0;
  const NetList& in = Inputs[t];
  const NetList& out = Outputs[t];
  if (in.empty()) return 0;

  // The enabling test: every arc's weight, counted by its exact name, within the tokens.
  for (const NetNode& arc : in) {
    const int k = PlaceNumberOf(arc.Name);
    if (k < 1 || k > PlaceCount) return 0;
    if (m[k] != Omega && CountNodes(in, arc.Name) > m[k]) return 0;
  }
  for (const NetNode& arc : out) {
    const int k = PlaceNumberOf(arc.Name);
    if (k < 1 || k > PlaceCount) return 0;
  }

  // Fire on a copy so that a firing that would leave a count outside 0..MaxTokens (two
  // names of one place, each within the tokens; an output beyond the limit) is refused.
  PlaceMarking next = m;
  for (const NetNode& arc : in) {
    const int k = PlaceNumberOf(arc.Name);
    if (next[k] == Omega) continue;
    // With one token in place 3, inputs "p3" and "q3" each pass the test above; the second one
    // finds 0 here and m stays untouched.
    if (next[k] == 0) return 0;
    --next[k];
  }
  for (const NetNode& arc : out) {
    const int k = PlaceNumberOf(arc.Name);
    if (next[k] == Omega) continue;
    // Inputs are taken first, so a full place that is both input and output still fires: 32767,
    // 32766, 32767.
    if (next[k] == MaxTokens) return 0;
    ++next[k];
  }
  m = next;
  return 1;
}

void NetStructure::DeleteTransition(int t) {
  if (t < 1 || t > TransitionCount) return;
  auto found = std::find_if(Transitions.begin(), Transitions.end(),
                            [&](const NetNode& n) { return n.Name == TransitionName(t); });
  if (found == Transitions.end()) return;
  Transitions.erase(found);
  for (size_t i = 0; i < Transitions.size(); ++i)
    Transitions[i].Name = TransitionName(static_cast<int>(i) + 1);

  const int count = TransitionCount;
  for (int j = t + 1; j <= count; ++j) {
    Inputs[j - 1] = std::move(Inputs[j]);
    Outputs[j - 1] = std::move(Outputs[j]);
  }
  // When t is the last transition the loop moves nothing and this slot still holds the deleted
  // arcs; otherwise its lists have been moved from. Either way it must end up empty.
  Inputs[count].clear();
  Outputs[count].clear();
  --TransitionCount;
}

void NetStructure::DeletePlace(int p) {
  if (p < 1 || p > PlaceCount) return;
  const std::string name = PlaceName(p);
  auto found = std::find_if(Places.begin(), Places.end(),
                            [&](const NetNode& n) { return n.Name == name; });
  if (found == Places.end()) return;
  Places.erase(found);
  for (size_t i = 0; i < Places.size(); ++i) Places[i].Name = PlaceName(static_cast<int>(i) + 1);

  // An arc goes with the place it denotes, whatever its name's first character ("q3" and
  // "p3|" are arcs of place 3 as well): otherwise it would denote the next place down.
  const auto denotesPlace = [&](const NetNode& n) { return PlaceNumberOf(n.Name) == p; };
  // This must come before the renaming below: with p = 3, an arc "p4" renamed to "p3" first would
  // be erased as well.
  for (int t = 1; t <= TransitionCount; ++t) {
    std::erase_if(Inputs[t], denotesPlace);
    std::erase_if(Outputs[t], denotesPlace);
  }
  --PlaceCount;

  for (int t = 1; t <= TransitionCount; ++t) {
    for (NetList* list : {&Inputs[t], &Outputs[t]}) {
      for (NetNode& arc : *list) {
        const int k = PlaceNumberOf(arc.Name);
        // The new name is always spelled with "p", so "q5" becomes "p4" when place 3 goes.
        if (k > p) arc.Name = PlaceName(k - 1);
      }
    }
  }
}

std::vector<int16_t> NetStructure::InitialCounts() const {
  // A negative count is taken as 0, since as a size_t it would ask for a huge vector.
  std::vector<int16_t> m(size_t(std::max<int>(PlaceCount, 0)) + 1, 0);
  for (int k = 1; k <= PlaceCount; ++k)
    m[size_t(k)] = k <= int(Places.size()) ? Places[size_t(k) - 1].Value : Marking[size_t(k)];
  return m;
}

}  // namespace zandorim
