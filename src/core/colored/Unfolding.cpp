/*
 * Unfolds places first and then transitions, in rounds that repeat until no further place becomes
 * markable. A place and a colour are turned into one index through first_, and marked_ carries
 * what is known between rounds: Allows reads it to turn bindings down, AddBinding extends it with
 * the outputs of each new transition. Because rounds find transitions in a mixed order, PutInOrder
 * sorts them at the end. Passing a limit ends the run with an error instead of a partial net.
 */
#include "colored/Unfolding.h"

#include <algorithm>
#include <map>
#include <set>

#include "colored/BindingSearch.h"

namespace zandorim {

namespace {

class Unfolder {
 public:
  Unfolder(const ColouredNet& net, const UnfoldingLimits& limits) : net_(net), limits_(limits) {}

  Result<UnfoldedNet> Run();

 private:
  struct Found {
    std::vector<uint64_t> Key;  // the colours of the transition's variables, ascending
    size_t Index = 0;           // in unfolded_.Transitions
  };
  Result<> UnfoldPlaces();
  Result<> UnfoldTransition(int transition, BindingSearch& search);
  bool Allows(const ColouredArc& arc, const Binding& binding) const;
  bool AddBinding(int transition, const BindingSearch& search, const Binding& binding);
  void Mark(int place);
  std::string BindingName(int transition, const std::vector<int>& variables, const Binding& binding) const;
  void PutInOrder();

  const ColouredNet& net_;
  const UnfoldingLimits& limits_;
  UnfoldedNet unfolded_;
  std::vector<int> first_;   // each coloured place's first unfolded place
  std::vector<char> marked_;  // each unfolded place: can be marked, as far as known
  size_t markedCount_ = 0;
  std::vector<std::set<std::vector<uint64_t>>> bound_;  // each transition's bindings found
  std::vector<Found> found_;
  uint64_t arcs_ = 0;
  std::string stop_;         // why the unfolding stopped inside a binding search
};

std::string Joined(const std::string& name, const std::string& colour) {
  return colour.empty() ? name : name + "_" + colour;
}

// The transitions of bindings whose input places can be marked, again and again while that
// finds more places that can be marked: what is left is what some firing sequence may use.
Result<UnfoldedNet> Unfolder::Run() {
  if (Result<> places = UnfoldPlaces(); !places) return places.Error();
  std::vector<BindingSearch> searches;
  for (size_t t = 0; t < net_.Transitions.size(); ++t) searches.emplace_back(net_, int(t));
  bound_.resize(net_.Transitions.size());
  // SIZE_MAX forces a first round. A place marked late in a round may allow a binding of a
  // transition tried earlier in it, so any growth calls for another round: going from 3 marked
  // places to 5 and then staying at 5 takes two rounds. The count never falls and is bounded by
  // the number of places, so the loop ends.
  for (size_t before = SIZE_MAX; before != markedCount_;) {
    before = markedCount_;
    for (size_t t = 0; t < net_.Transitions.size(); ++t)
      if (Result<> transition = UnfoldTransition(int(t), searches[t]); !transition) return transition.Error();
  }
  PutInOrder();
  // Moves the net out of the member, so Run serves once per object.
  return std::move(unfolded_);
}

// Counts a place only the first time, since the rounds in Run end when the count stands still.
void Unfolder::Mark(int place) {
  if (marked_[size_t(place)]) return;
  marked_[size_t(place)] = 1;
  ++markedCount_;
}

Result<> Unfolder::UnfoldPlaces() {
  uint64_t total = 0;
  for (const ColouredPlace& place : net_.Places) {
    total += net_.Sorts[place.Sort].Size;
    // Tested while adding up, before anything is allocated, so too large a net is refused without
    // taking the memory for it.
    if (total > limits_.Places)
      return Failed(ResultCode::Limit, "the unfolding has more than " + std::to_string(limits_.Places) +
                                           " places (at place \"" + place.Id + "\")");
  }
  unfolded_.Places.reserve(total);
  marked_.assign(total, 0);
  for (size_t p = 0; p < net_.Places.size(); ++p) {
    const ColouredPlace& place = net_.Places[p];
    // Colours of a place lie side by side from here on. With sorts of 3 and 2 colours the starts
    // are 0 and 3, and colour 1 of the second place is 3 + 1 = 4.
    first_.push_back(int(unfolded_.Places.size()));
    for (uint64_t c = 0; c < net_.Sorts[place.Sort].Size; ++c)
      unfolded_.Places.push_back({Joined(place.Id, net_.Sorts.ColourName(place.Sort, c)), int(p), 0});
    if (!place.Initial) continue;
    for (const auto& [colour, count] : EvaluateMultiset(*place.Initial, net_.Sorts, {})) {
      unfolded_.Places[size_t(first_[p]) + colour].Tokens = count;
      Mark(first_[p] + int(colour));
    }
  }
  return {};
}

// Looks only at whether each colour's place can be marked, not at how many tokens the arc takes. A
// binding that needs 2 tokens passes even where 1 is the most there can be, so some unfolded
// transitions may still never fire.
bool Unfolder::Allows(const ColouredArc& arc, const Binding& binding) const {
  for (const auto& [colour, count] : EvaluateMultiset(arc.Inscription, net_.Sorts, binding))
    if (!marked_[size_t(first_[size_t(arc.Place)]) + colour]) return false;
  return true;
}

Result<> Unfolder::UnfoldTransition(int transition, BindingSearch& search) {
  // Each call gets the full number of tries, for each transition and again in each round.
  const Result<> searched = search.Run(
      limits_.Tries, [&](const Binding& binding) { return AddBinding(transition, search, binding); },
      [&](const ColouredArc& arc, const Binding& binding) { return Allows(arc, binding); });
  const std::string at = "transition \"" + net_.Transitions[size_t(transition)].Id + "\": ";
  if (!searched) return Failed(ResultCode::Limit, at + searched.Error().Message);
  // When AddBinding breaks the search off, the reason is in stop_ and not in the search's own
  // result, so both are checked.
  if (!stop_.empty()) return Failed(ResultCode::Limit, at + stop_);
  return {};
}

// The transition of one binding, unless it is known already; false, with the reason, once a
// limit is passed.
bool Unfolder::AddBinding(int transition, const BindingSearch& search, const Binding& binding) {
  std::vector<uint64_t> key;
  for (const int v : search.Variables()) key.push_back(binding[size_t(v)]);
  // Later rounds come upon the same bindings again; true lets the search go on past them. A
  // transition without variables has an empty key and is therefore added exactly once.
  if (!bound_[size_t(transition)].insert(key).second) return true;
  if (unfolded_.Transitions.size() >= limits_.Transitions) {
    stop_ = "the unfolding has more than " + std::to_string(limits_.Transitions) + " transitions";
    return false;
  }
  // The maps merge arcs that meet in one place and keep places ascending: two input arcs giving
  // weights 1 and 2 to the same place become one of weight 3, and count once towards the arc
  // limit.
  std::map<int, int64_t> inputs, outputs;
  for (const ColouredArc* arc : search.Arcs()) {
    std::map<int, int64_t>& side = arc->Input ? inputs : outputs;
    for (const auto& [colour, count] : EvaluateMultiset(arc->Inscription, net_.Sorts, binding))
      side[first_[size_t(arc->Place)] + int(colour)] += count;
  }
  arcs_ += inputs.size() + outputs.size();
  if (arcs_ > limits_.Arcs) {
    stop_ = "the unfolding has more than " + std::to_string(limits_.Arcs) + " arcs";
    return false;
  }
  UnfoldedTransition unfolded{BindingName(transition, search.Variables(), binding), transition, {}, {}};
  for (const auto& [place, weight] : inputs) unfolded.Inputs.push_back({place, weight});
  for (const auto& [place, weight] : outputs) {
    unfolded.Outputs.push_back({place, weight});
    // Takes effect at once, so transitions searched later in the same round can already build on
    // it.
    Mark(place);
  }
  // The index is taken before the transition is appended, so it is the position the transition is
  // about to get.
  found_.push_back({std::move(key), unfolded_.Transitions.size()});
  unfolded_.Transitions.push_back(std::move(unfolded));
  return true;
}

// The transitions in the coloured net's order, each one's bindings ascending, whatever the
// round that found them.
void Unfolder::PutInOrder() {
  // Keys compare as numbers, colour by colour, so colour 2 comes before colour 10, which sorting
  // by name would reverse.
  std::sort(found_.begin(), found_.end(), [&](const Found& a, const Found& b) {
    const int x = unfolded_.Transitions[a.Index].Origin, y = unfolded_.Transitions[b.Index].Origin;
    return x != y ? x < y : a.Key < b.Key;
  });
  std::vector<UnfoldedTransition> ordered;
  ordered.reserve(found_.size());
  // Each index occurs once in found_, so nothing is moved from twice. Afterwards the indices no
  // longer fit the new order.
  for (const Found& f : found_) ordered.push_back(std::move(unfolded_.Transitions[f.Index]));
  unfolded_.Transitions = std::move(ordered);
}

std::string Unfolder::BindingName(int transition, const std::vector<int>& variables, const Binding& binding) const {
  std::string name = net_.Transitions[size_t(transition)].Id;
  for (const int v : variables) {
    const ColourVariable& variable = net_.Variables[size_t(v)];
    name += "_" + variable.Name + "=" + net_.Sorts.ColourName(variable.Sort, binding[size_t(v)]);
  }
  return name;
}

}  // namespace

// Places that stay unmarked are still in the result; RemoveDeadParts is a separate step.
Result<UnfoldedNet> Unfold(const ColouredNet& net, const UnfoldingLimits& limits) {
  return Unfolder(net, limits).Run();
}

}  // namespace zandorim
