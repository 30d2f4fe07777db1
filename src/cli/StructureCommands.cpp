// The command of the structure analysis: structure, the classification of a net, its
// semiflows, siphons and traps, for people or (with --json) for scripts.

#include <string>

#include "CliCommands.h"
#include "NamedNet.h"
#include "analysis/StructureAnalysis.h"

namespace zandorim::cli {

namespace {

using Json = nlohmann::ordered_json;

// The exploration for the behavioural classes stops at this much memory unless told otherwise.
constexpr int DefaultMemoryMegabytes = 2048;

// A question left undecided becomes null, so a script can tell it from a plain false.
Json Decided(std::optional<bool> value) { return value ? Json(*value) : Json(nullptr); }

// Nodes are numbered from 1, so slot 0 of the flags is skipped: flags {0, 1, 0, 1} list only node
// 2. Empty flags give an empty array.
Json Uncovered(const std::vector<uint8_t>& covered, const std::function<std::string(int)>& name) {
  Json list = Json::array();
  for (size_t i = 1; i < covered.size(); ++i)
    if (!covered[i]) list.push_back(name(int(i)));
  return list;
}

// Serves both kinds of semiflow: the flag picks the set, the way a node is named and whether a
// constant belongs to the flow. Constants runs parallel to the place flows only, so it must not be
// indexed for transition flows.
Json SemiflowsJson(const StructureAnalysis& a, const NodeNames& names, bool places) {
  const SemiflowSet& set = places ? a.PlaceFlows : a.TransitionFlows;
  const auto name = [&](int n) { return places ? names.Place(n) : names.Transition(n); };
  Json flows = Json::array();
  for (size_t i = 0; i < set.Flows.size(); ++i) {
    Json weights = Json::object();
    for (const SemiflowTerm& term : set.Flows[i]) weights[name(term.Node)] = term.Weight;
    Json flow = {{"text", SemiflowText(set.Flows[i], names, places, places ? a.Constants[i] : std::nullopt)},
                 {"weights", weights}};
    // The field is a number when the constant is known and the string "w" otherwise, so a reader
    // of the report must accept both types.
    if (places) flow["constant"] = a.Constants[i] ? Json(*a.Constants[i]) : Json("w");
    flows.push_back(flow);
  }
  return {{"complete", set.Complete()}, {"semiflows", flows}, {"uncovered", Uncovered(set.Covered, name)}};
}

Json PlaceSetJson(const PlaceSet& set, const NodeNames& names) {
  Json list = Json::array();
  for (const int p : set) list.push_back(names.Place(p));
  return list;
}

Json ReportJson(const StructureAnalysis& a, const NodeNames& names) {
  Json classes = Json::object();
  // The cast relies on the properties being numbered from 0 without gaps up to NetPropertyCount.
  for (int i = 0; i < NetPropertyCount; ++i) {
    const NetProperty property = static_cast<NetProperty>(i);
    classes[std::string(NetPropertyName(property))] = Decided(a.Classes[property]);
  }
  Json siphons = Json::array();
  // SiphonHoldsMarkedTrap is read by the siphon's index, so its order must stay that of
  // Siphons.Sets. The conversion to bool gives true or false in the JSON rather than a number.
  for (size_t i = 0; i < a.Siphons.Sets.size(); ++i)
    siphons.push_back({{"places", PlaceSetJson(a.Siphons.Sets[i], names)},
                       {"contains_marked_trap", bool(a.SiphonHoldsMarkedTrap[i])}});
  Json traps = Json::array();
  for (const PlaceSet& trap : a.Traps.Sets) traps.push_back(PlaceSetJson(trap, names));
  return {
      {"classification", classes},
      {"behaviour_problem", a.BehaviourProblem.empty() ? Json(nullptr) : Json(a.BehaviourProblem)},
      {"p_semiflows", SemiflowsJson(a, names, true)},
      {"t_semiflows", SemiflowsJson(a, names, false)},
      {"structurally_bounded", Decided(a.StructurallyBounded())},
      {"places_not_shown_bounded", Uncovered(a.Bounds.Bounded, [&](int p) { return names.Place(p); })},
      {"siphons", {{"complete", !a.Siphons.LimitReached}, {"sets", siphons}}},
      {"traps", {{"complete", !a.Traps.LimitReached}, {"sets", traps}}},
      {"every_siphon_contains_marked_trap", Decided(a.MarkedTrapCondition)},
  };
}

Result<> Structure(const CliArguments& a, CliPrinter& out) {
  Result<NamedNet> named = ReadNamedNet(a.Operand(0));
  if (!named) return named.Error();
  StructureAnalysis analysis = AnalyseStructure(*named->Net, named->NestedUnits);
  GlobalPropertiesOptions options;
  // Widened to size_t before the shift: the default of 2048 MB is 2^31 bytes, which an int cannot
  // hold.
  options.MemoryLimit = size_t(a.Integer("--memory-limit").value_or(DefaultMemoryMegabytes)) << 20;
  // Adds to the analysis in place, so it has to come after AnalyseStructure and before either
  // report is made.
  AddBehaviour(analysis, *named->Net, options);
  const NodeNames names{named->Places, named->Transitions};
  if (a.Has("--json"))
    out.Json(ReportJson(analysis, names));
  else
    out.Text(StructureReportText(analysis, names));
  return {};
}

}  // namespace

// The default named in the help text is written out by hand and has to follow
// DefaultMemoryMegabytes. The upper bound of 2^20 MB becomes 2^40 bytes in Structure.
std::vector<CliCommand> StructureCommands() {
  return {
      {"structure",
       "classify the net, print its semiflows, siphons and traps",
       {"FILE.net|FILE.pnml"},
       {CliFlag("--json", "print the report as JSON; default: text"),
        CliInteger("--memory-limit", "MB", 16, 1 << 20, "the memory the behavioural half (its exploration) may take; default: 2048")},
       Structure},
  };
}

}  // namespace zandorim::cli
