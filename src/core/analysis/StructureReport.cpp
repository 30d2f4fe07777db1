// The text of the structure report (StructureAnalysis.h).

#include <string>

#include "analysis/StructureAnalysis.h"
#include "net/NetStructure.h"

namespace zandorim {

namespace {

// Zero takes the plural: "0 traps", "1 trap", "2 traps".
std::string Count(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Gives an empty string for an elimination that met neither limit, so callers append the result
// without testing the end themselves.
std::string LimitText(EliminationEnd end, size_t found) {
  if (end == EliminationEnd::RowLimit)
    return "  (the elimination reached its limit of rows: only the " + std::to_string(found) +
           " found before it are listed)\n";
  if (end == EliminationEnd::NumberLimit)
    return "  (the weights grew beyond 64 bits: only the " + std::to_string(found) +
           " found before are listed)\n";
  return "";
}

// Joins the names of the indices whose mark is 0. The naming function is a parameter so that
// places and transitions share the loop.
template <typename Name>
std::string Uncovered(const std::vector<uint8_t>& covered, Name name) {
  std::string list;
  // Index 0 is the unused slot of these 1-based vectors; starting there would list a node that
  // does not exist.
  for (size_t i = 1; i < covered.size(); ++i) {
    if (!covered[i]) list += (list.empty() ? "" : ", ") + name(int(i));
  }
  return list;
}

}  // namespace

std::string NodeNames::Place(int p) const {
  // The range test has to come before the lookup, since the names may cover fewer places than the
  // net has. An empty name counts as missing.
  return p >= 1 && p <= int(Places.size()) && !Places[size_t(p) - 1].empty() ? Places[size_t(p) - 1] : PlaceName(p);
}

std::string NodeNames::Transition(int t) const {
  return t >= 1 && t <= int(Transitions.size()) && !Transitions[size_t(t) - 1].empty() ? Transitions[size_t(t) - 1]
                                                                                       : TransitionName(t);
}

const char* VerdictWord(std::optional<bool> value) {
  // The test for a value comes first because dereferencing an empty optional is undefined.
  if (!value) return "CANNOT_COMPUTE";
  return *value ? "TRUE" : "FALSE";
}

std::string SemiflowText(const Semiflow& flow, const NodeNames& names, bool places, std::optional<int64_t> constant) {
  std::string text;
  for (const SemiflowTerm& term : flow) {
    if (!text.empty()) text += " + ";
    // A weight of 1 is left unwritten: the terms (2, 1) and (5, 3) with constant 7 give "p2 + 3 p5
    // = 7" under the default names.
    if (term.Weight != 1) text += std::to_string(term.Weight) + " ";
    text += places ? names.Place(term.Node) : names.Transition(term.Node);
  }
  // Only P-semiflows have a constant sum to show; for T-semiflows the argument is ignored.
  if (places) text += " = " + (constant ? std::to_string(*constant) : std::string("w"));
  return text;
}

std::string PlaceSetText(const PlaceSet& set, const NodeNames& names) {
  std::string text = "{";
  // The separator goes before each name but the first, so an empty set prints as "{}".
  for (size_t i = 0; i < set.size(); ++i) text += (i ? ", " : "") + names.Place(set[i]);
  return text + "}";
}

namespace {

// The classification and both kinds of semiflows, with what they cover.
std::string ClassesAndSemiflowsText(const StructureAnalysis& a, const NodeNames& names) {
  const auto place = [&](int p) { return names.Place(p); };
  const auto transition = [&](int t) { return names.Transition(t); };
  std::string out = "Classification\n";
  for (int i = 0; i < NetPropertyCount; ++i) {
    const NetProperty property = static_cast<NetProperty>(i);
    std::string name(NetPropertyName(property));
    // Pads the name to 22 characters to line the verdicts up; taking the larger size keeps resize
    // from cutting a longer name.
    name.resize(std::max<size_t>(name.size(), 22), ' ');
    out += "  " + name + VerdictWord(a.Classes[property]) + "\n";
  }
  if (!a.BehaviourProblem.empty()) out += "  (behaviour: " + a.BehaviourProblem + ")\n";

  out += "\nP-semiflows: " + Count(a.PlaceFlows.Flows.size(), "semiflow", "semiflows") + "\n";
  // Constants runs parallel to Flows: AnalyseStructure pushes one entry per flow in the same
  // order, and a change to either list must keep them in step.
  for (size_t i = 0; i < a.PlaceFlows.Flows.size(); ++i)
    out += "  " + SemiflowText(a.PlaceFlows.Flows[i], names, true, a.Constants[i]) + "\n";
  out += LimitText(a.PlaceFlows.End, a.PlaceFlows.Flows.size());
  if (a.PlaceFlows.CoversAll())
    out += "  Every place is covered by a P-semiflow: the net is conservative in the weighted sense.\n";
  else
    out += "  Places covered by no P-semiflow: " + Uncovered(a.PlaceFlows.Covered, place) + "\n";

  out += "\nT-semiflows: " + Count(a.TransitionFlows.Flows.size(), "semiflow", "semiflows") + "\n";
  for (const Semiflow& flow : a.TransitionFlows.Flows) out += "  " + SemiflowText(flow, names, false) + "\n";
  out += LimitText(a.TransitionFlows.End, a.TransitionFlows.Flows.size());
  if (a.TransitionFlows.CoversAll())
    out += "  Every transition is covered by a T-semiflow.\n";
  else
    out += "  Transitions covered by no T-semiflow: " + Uncovered(a.TransitionFlows.Covered, transition) + "\n";

  return out;
}

// Structural boundedness, the minimal siphons and traps, and what they say together.
std::string BoundsSiphonsAndTrapsText(const StructureAnalysis& a, const NodeNames& names) {
  const auto place = [&](int p) { return names.Place(p); };
  std::string out;
  out += "\nStructural boundedness\n";
  const std::optional<bool> bounded = a.StructurallyBounded();
  // The answer has three states, so its presence is tested before its value. In the last branch
  // the places listed are merely unproven, while in the middle one they are known to be unbounded
  // for some initial marking.
  if (bounded && *bounded)
    out += "  The net is structurally bounded: bounded from every initial marking.\n";
  else if (bounded)
    out += "  The net is not structurally bounded; places that some initial marking lets grow without end: " +
           Uncovered(a.Bounds.Bounded, place) + "\n";
  else
    out += "  Not decided: the elimination reached its limit. Places not shown bounded: " +
           Uncovered(a.Bounds.Bounded, place) + "\n";

  out += "\nMinimal siphons: " + Count(a.Siphons.Sets.size(), "siphon", "siphons") +
         (a.Siphons.LimitReached ? " (the search reached its limit: there may be more)" : "") + "\n";
  for (size_t i = 0; i < a.Siphons.Sets.size(); ++i) {
    // The flag at index i belongs to the siphon at index i, as both lists are filled in one order.
    out += "  " + PlaceSetText(a.Siphons.Sets[i], names) +
           (a.SiphonHoldsMarkedTrap[i] ? "  contains an initially marked trap\n"
                                       : "  contains no initially marked trap\n");
  }
  out += "\nMinimal traps: " + Count(a.Traps.Sets.size(), "trap", "traps") +
         (a.Traps.LimitReached ? " (the search reached its limit: there may be more)" : "") + "\n";
  for (const PlaceSet& trap : a.Traps.Sets) out += "  " + PlaceSetText(trap, names) + "\n";

  out += "\nSiphons and traps\n";
  // The condition is empty only when each listed siphon passed but the list was cut short, which
  // is what this sentence reports.
  if (!a.MarkedTrapCondition) {
    out += "  Every minimal siphon listed contains an initially marked trap; not all of them were listed.\n";
  } else if (!*a.MarkedTrapCondition) {
    out += "  Some minimal siphon contains no initially marked trap: it may be emptied, and the transitions it "
           "feeds stop.\n";
  } else {
    // Checking the minimal siphons is enough: every non-empty siphon includes a minimal one and
    // thus its trap, and a trap that holds a token never loses its last one.
    out += "  Every minimal siphon contains an initially marked trap: no siphon is ever emptied.\n";
    // The defaults are opposite on purpose: an undecided property counts as not ordinary here and
    // as having source transitions below, so neither conclusion is printed on a guess.
    const bool ordinary = a.Classes[NetProperty::Ordinary].value_or(false);
    const bool sources = a.Classes[NetProperty::SourceTransition].value_or(true);
    // The places empty in a dead marking of an ordinary net form a siphon, which a marked trap in
    // each siphon rules out. With arc weights above 1 a place can hold a token and still not
    // enable its transition, so the argument needs ordinary arcs.
    if (ordinary && !sources) {
      out += "  The net is ordinary: no reachable marking is dead.\n";
      // Liveness rests on Commoner's theorem, which needs the free-choice property on top of the
      // conditions already tested, hence the nesting.
      if (a.Classes[NetProperty::ExtendedFreeChoice].value_or(false))
        out += "  The net is free-choice: it is live.\n";
    }
  }
  return out;
}

}  // namespace

std::string StructureReportText(const StructureAnalysis& a, const NodeNames& names) {
  return ClassesAndSemiflowsText(a, names) + BoundsSiphonsAndTrapsText(a, names);
}

}  // namespace zandorim
