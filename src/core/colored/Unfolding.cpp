#include "colored/Unfolding.h"

#include <algorithm>
#include <map>

#include "colored/BindingSearch.h"

namespace zandorim {

namespace {

class Unfolder {
 public:
  Unfolder(const ColouredNet& net, const UnfoldingLimits& limits) : net_(net), limits_(limits) {}

  Result<UnfoldedNet> Run() {
    if (Result<> places = UnfoldPlaces(); !places) return places.Error();
    for (size_t t = 0; t < net_.Transitions.size(); ++t)
      if (Result<> transition = UnfoldTransition(int(t)); !transition) return transition.Error();
    return std::move(unfolded_);
  }

 private:
  Result<> UnfoldPlaces();
  Result<> UnfoldTransition(int transition);
  bool AddBinding(int transition, const std::vector<const ColouredArc*>& arcs, const std::vector<int>& variables,
                  const Binding& binding);
  std::string BindingName(int transition, const std::vector<int>& variables, const Binding& binding) const;

  const ColouredNet& net_;
  const UnfoldingLimits& limits_;
  UnfoldedNet unfolded_;
  std::vector<int> first_;  // each coloured place's first unfolded place
  uint64_t arcs_ = 0;
  std::string stop_;        // why the unfolding stopped inside a binding search
};

std::string Joined(const std::string& name, const std::string& colour) {
  return colour.empty() ? name : name + "_" + colour;
}

Result<> Unfolder::UnfoldPlaces() {
  uint64_t total = 0;
  for (const ColouredPlace& place : net_.Places) {
    total += net_.Sorts[place.Sort].Size;
    if (total > limits_.Places)
      return Failed(ResultCode::Limit, "the unfolding has more than " + std::to_string(limits_.Places) +
                                           " places (at place \"" + place.Id + "\")");
  }
  unfolded_.Places.reserve(total);
  for (size_t p = 0; p < net_.Places.size(); ++p) {
    const ColouredPlace& place = net_.Places[p];
    first_.push_back(int(unfolded_.Places.size()));
    for (uint64_t c = 0; c < net_.Sorts[place.Sort].Size; ++c)
      unfolded_.Places.push_back({Joined(place.Id, net_.Sorts.ColourName(place.Sort, c)), int(p), 0});
    if (!place.Initial) continue;
    for (const auto& [colour, count] : EvaluateMultiset(*place.Initial, net_.Sorts, {}))
      unfolded_.Places[size_t(first_[p]) + colour].Tokens = count;
  }
  return {};
}

Result<> Unfolder::UnfoldTransition(int transition) {
  std::vector<const ColouredArc*> arcs;
  for (const ColouredArc& arc : net_.Arcs)
    if (arc.Transition == transition) arcs.push_back(&arc);
  BindingSearch search(net_, transition);
  std::vector<int> variables = search.Variables();
  std::sort(variables.begin(), variables.end());
  const Result<> searched = search.Run(limits_.Tries, [&](const Binding& binding) {
    return AddBinding(transition, arcs, variables, binding);
  });
  const std::string at = "transition \"" + net_.Transitions[size_t(transition)].Id + "\": ";
  if (!searched) return Failed(ResultCode::Limit, at + searched.Error().Message);
  if (!stop_.empty()) return Failed(ResultCode::Limit, at + stop_);
  return {};
}

// The transition of one binding; false, with the reason, once a limit is passed.
bool Unfolder::AddBinding(int transition, const std::vector<const ColouredArc*>& arcs,
                          const std::vector<int>& variables, const Binding& binding) {
  if (unfolded_.Transitions.size() >= limits_.Transitions) {
    stop_ = "the unfolding has more than " + std::to_string(limits_.Transitions) + " transitions";
    return false;
  }
  std::map<int, int64_t> inputs, outputs;
  for (const ColouredArc* arc : arcs) {
    std::map<int, int64_t>& side = arc->Input ? inputs : outputs;
    for (const auto& [colour, count] : EvaluateMultiset(arc->Inscription, net_.Sorts, binding))
      side[first_[size_t(arc->Place)] + int(colour)] += count;
  }
  arcs_ += inputs.size() + outputs.size();
  if (arcs_ > limits_.Arcs) {
    stop_ = "the unfolding has more than " + std::to_string(limits_.Arcs) + " arcs";
    return false;
  }
  UnfoldedTransition unfolded{BindingName(transition, variables, binding), transition, {}, {}};
  for (const auto& [place, weight] : inputs) unfolded.Inputs.push_back({place, weight});
  for (const auto& [place, weight] : outputs) unfolded.Outputs.push_back({place, weight});
  unfolded_.Transitions.push_back(std::move(unfolded));
  return true;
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

Result<UnfoldedNet> Unfold(const ColouredNet& net, const UnfoldingLimits& limits) {
  return Unfolder(net, limits).Run();
}

}  // namespace zandorim
