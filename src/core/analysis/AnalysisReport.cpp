/*
 * Turns the verdicts, figures and witnesses of a finished analysis into text, one "label: text"
 * line for each finding. AnalysisReportText fixes the order of the lines and leans on the small
 * helpers for lists, witnesses and undecided verdicts. Places and transitions are numbered from 1
 * and looked up directly in NetNames, so both name lists need an entry at index 0 and one for
 * every number the properties mention. Nothing is computed about the net here: a verdict that is
 * still open is printed as such, with its problem where there is one.
 */
#include "analysis/AnalysisReport.h"

namespace zandorim {

namespace {

// An empty list reads "none", so callers must first make sure that empty means none found and not
// unknown.
std::string List(const std::vector<int>& numbers, const std::vector<std::string>& names) {
  std::string text;
  for (const int n : numbers) text += (text.empty() ? "" : ", ") + names[size_t(n)];
  return text.empty() ? "none" : text;
}

std::string Witnessed(const MarkingWitness& w, const NetNames& names) {
  return FiringSequenceText(w.Path, names) + " (marking " + MarkingText(w.Marking, names) + ")";
}

// The reason in brackets is left out when the outcome is a success, as there is then no problem to
// quote.
std::string Undecided(const GlobalProperties& p) {
  return "cannot be decided" + (p.Outcome ? std::string() : " (" + p.Problem() + ")");
}

std::string YesNo(Verdict v, const GlobalProperties& p) {
  return v == Verdict::True ? "yes" : v == Verdict::False ? "no" : Undecided(p);
}

}  // namespace

NetNames OwnNames(const NetStructure& net) {
  // The empty first entry takes index 0, so that number k finds its own name without a shift.
  NetNames names{{""}, {""}};
  for (int k = 1; k <= net.PlaceCount; ++k) names.Places.push_back(PlaceName(k));
  for (int t = 1; t <= net.TransitionCount; ++t) names.Transitions.push_back(TransitionName(t));
  return names;
}

std::string FiringSequenceText(const std::vector<int>& path, const NetNames& names) {
  std::string text;
  for (const int t : path) text += (text.empty() ? "" : " ") + names.Transitions[size_t(t)];
  return text.empty() ? "nothing fired" : text;
}

std::string MarkingText(const std::vector<int16_t>& marking, const NetNames& names) {
  std::string text;
  // Slot 0 belongs to no place. A marking {0, 2, 0, 0, 1} gives "p1 2, p4 1", and an ω count is
  // written "w".
  for (size_t k = 1; k < marking.size(); ++k) {
    if (marking[k] == 0) continue;
    text += (text.empty() ? "" : ", ") + names.Places[k] + " " + (marking[k] == Omega ? "w" : std::to_string(marking[k]));
  }
  return text.empty() ? "no tokens" : text;
}

// "yes, N dead markings; shortest firing sequence to one: ...", or the verdict.
std::string DeadlockText(const GlobalProperties& p, const NetNames& names) {
  if (p.Deadlock != Verdict::True) return YesNo(p.Deadlock, p);
  const std::string count =
      std::to_string(p.DeadlockCount) + (p.DeadlockCount == 1 ? " dead marking; " : " dead markings; ");
  // The count is given only after a complete exploration, since an unfinished one may have missed
  // dead markings. A sequence found by a random walk is not called shortest.
  return "yes, " + (p.End == ExplorationEnd::Complete ? count : std::string()) +
         (p.DeadlockWalked ? "firing sequence to one (a random walk's): " : "shortest firing sequence to one: ") +
         Witnessed(p.DeadlockWitness, names);
}

std::string AnalysisReportText(const GlobalProperties& p, const NetNames& names) {
  std::string r;
  const auto line = [&](const std::string& label, const std::string& text) { r += label + ": " + text + "\n"; };
  if (!p.Inert.empty())
    line("Note", "transitions without input places never fire in this workbench: " + List(p.Inert, names.Transitions));
  if (p.Coverability) line("Note", "the net has ω; the answers come from the coverability tree");
  if (p.NearTokenCap)
    line("Note", "a place comes near " + std::to_string(MaxTokens) + " tokens, where firing stops");
  // These figures describe the whole graph, so they appear only when it was explored to its end.
  // For a net with ω the note above already says where the answers come from, and no line about
  // the graph is added.
  if (p.End == ExplorationEnd::Complete) {
    line("Reachable markings", std::to_string(p.Markings));
    line("Edges", std::to_string(p.Edges));
    line("Largest count in a place", std::to_string(p.MaxTokenInPlace));
    line("Largest token sum of a marking", std::to_string(p.MaxTokenPerMarking));
  } else if (!p.Coverability) {
    line("Reachability graph", Undecided(p));
  }
  if (!p.Bounds.empty()) {
    std::string bounds;
    for (size_t k = 1; k < p.Bounds.size(); ++k)
      bounds += (k > 1 ? ", " : "") + names.Places[k] + " " + (p.Bounds[k] == Omega ? "w" : std::to_string(p.Bounds[k]));
    line("Bounds", bounds);
  }
  line("Bounded", p.Bounded == Verdict::False ? "no: unbounded " + List(p.UnboundedPlaces, names.Places)
                                              : YesNo(p.Bounded, p));
  line("Safe", YesNo(p.Safe, p));
  line("Deadlock", DeadlockText(p, names));
  line("Quasi-live", p.QuasiLive == Verdict::False ? "no: dead transitions " + List(p.DeadTransitions, names.Transitions)
                                                   : YesNo(p.QuasiLive, p));
  // The transitions that are not live are listed even without a witness; the sequence after which
  // one of them is dead follows only if one was found.
  if (p.Live == Verdict::False) {
    std::string text = "no: " + List(p.NonLiveTransitions, names.Transitions) + " not live";
    if (p.LivenessWitness.Found)
      text += "; " + names.Transitions[size_t(p.LivenessWitness.Transition)] + " can never fire again after: " +
              Witnessed(p.LivenessWitness, names);
    line("Live", text);
  } else {
    line("Live", YesNo(p.Live, p));
  }
  line("Reversible", p.Reversible == Verdict::False
                         ? "no: the initial marking cannot be reached again after: " +
                               Witnessed(p.ReversibilityWitness, names)
                         : YesNo(p.Reversible, p));
  line("Home markings", p.HomeMarking == Verdict::True ? std::to_string(p.HomeMarkingCount) + ", for instance after: " +
                                                             Witnessed(p.HomeMarkingExample, names)
                        : p.HomeMarking == Verdict::False ? "none"
                                                          : Undecided(p));
  // An empty list of dead places has two meanings: with bounds present it means there are none,
  // without them that nothing was established.
  if (p.DeadPlaces.empty() && p.Bounds.empty())
    line("Dead places", Undecided(p));
  else
    line("Dead places", List(p.DeadPlaces, names.Places));
  // Goes by the verdict, not by the list, since an empty list of stable places is also what an
  // undecided analysis may leave.
  line("Stable places", p.StableMarking == Verdict::Undecided ? Undecided(p) : List(p.StablePlaces, names.Places));
  return r;
}

}  // namespace zandorim
