/*
 * Puts a list of temporal formulas to one net and reports each verdict as text, or all of them as
 * one JSON document. CheckFormulas parses and classes the texts, builds a single StateGraph and
 * asks it about each formula in turn. A formula that gets no answer does not end the loop: it is
 * counted, and the count decides the command's result. Paths in the answers are lists of
 * transition numbers in which 0 stands for no firing, so the code here skips 0 when it replays a
 * path or lists it as JSON.
 */
#include "FormulaCheck.h"

#include "CliCommands.h"
#include "analysis/temporal/FormulaAnswerText.h"
#include "analysis/temporal/FormulaText.h"
#include "analysis/temporal/StateGraph.h"
#include "base/PrintableText.h"

namespace zandorim::cli {

namespace {

// A formula beside the text it was read from, so that a verdict can be shown with the words the
// user typed.
struct ReadFormula {
  std::string Text;
  UserFormula Formula;
};

// Every formula read and classed, or the failure of the first that is not.
Result<std::vector<ReadFormula>> ReadFormulas(const std::vector<std::string>& texts, const NetNames& names) {
  std::vector<ReadFormula> formulas;
  for (size_t i = 0; i < texts.size(); ++i) {
    // Formulas are counted from 1 in messages. The quoted text follows the number, so the user can
    // tell which of several --formula options is meant.
    const std::string where = Formatted("formula %zu ", i + 1) + Quoted(texts[i]) + ": ";
    Result<Formula> parsed = ParseFormulaText(texts[i], names);
    if (!parsed) return Failed(ResultCode::Damaged, where + parsed.Error().Message);
    Result<UserFormula> classed = ClassifyFormula(std::move(parsed).Value());
    if (!classed) return Failed(ResultCode::Damaged, where + classed.Error().Message);
    formulas.push_back({texts[i], std::move(classed).Value()});
  }
  return formulas;
}

// The marking the firing sequence leads to from the initial marking.
std::vector<int16_t> MarkingAfter(const StateGraph& graph, const std::vector<int>& sequence) {
  // Places are numbered from 1, so the vector has one entry more than there are places and entry 0
  // is unused. State 0 of the graph is the initial marking, from which the sequence is replayed.
  std::vector<int16_t> m(size_t(graph.PlaceCount()) + 1, 0);
  graph.Marking(0, m.data());
  for (const int t : sequence)
    if (t != 0) graph.Net().Fire(m.data(), t);
  return m;
}

std::string AnswerText(const ReadFormula& f, const FormulaAnswer& answer, const StateGraph& graph,
                       const NetNames& names) {
  std::string text = "Formula: " + Printable(f.Text) + "\nLogic: " + LogicName(f.Formula.Logic) +
                     "\nVerdict: " + VerdictWord(answer.Holds) + "\n";
  if (answer.Path) {
    text += std::string(PathRole(answer.Holds)) + ": " + FormulaPathText(*answer.Path, names);
    // Only a path without a cycle has a last marking to show. With a cycle the run goes on
    // forever, and the path text alone describes it.
    if (answer.Path->Cycle.empty())
      text += " (marking " + MarkingText(MarkingAfter(graph, answer.Path->Prefix), names) + ")";
    text += "\n";
  }
  return text;
}

nlohmann::ordered_json SequenceJson(const std::vector<int>& sequence, const NetNames& names) {
  // Made an array at once: a default JSON value is null, and an empty sequence has to print as [].
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const int t : sequence)
    if (t != 0) list.push_back(names.Transitions[size_t(t)]);
  return list;
}

nlohmann::ordered_json AnswerJson(const ReadFormula& f, const Result<FormulaAnswer>& answer, const StateGraph& graph,
                                  const NetNames& names) {
  nlohmann::ordered_json json = {{"formula", Printable(f.Text)}, {"logic", LogicName(f.Formula.Logic)}};
  if (!answer) {
    // An undecided formula keeps its entry, with a null verdict and the reason, so the answers
    // stay in step with the formulas given.
    json["verdict"] = nullptr;
    json["problem"] = answer.Error().Message;
    return json;
  }
  json["verdict"] = answer->Holds;
  if (!answer->Path) return json;
  const FormulaPath& path = *answer->Path;
  nlohmann::ordered_json shown = {{"firing_sequence", SequenceJson(path.Prefix, names)}};
  if (path.Cycle.empty()) {
    nlohmann::ordered_json marking = nlohmann::ordered_json::object();
    const std::vector<int16_t> m = MarkingAfter(graph, path.Prefix);
    // Lists the marked places alone, starting at 1 to pass over the unused entry. A net with no
    // token left gives {}.
    for (size_t k = 1; k < m.size(); ++k)
      if (m[k] != 0) marking[names.Places[k]] = m[k];
    shown["marking"] = marking;
  } else {
    shown["cycle"] = SequenceJson(path.Cycle, names);
    // A cycle that holds nothing but 0 fires no transition: the run stays in a dead marking. So
    // the cycle {0} gives an empty list and true here, while {0, 3} lists one transition and gives
    // false.
    shown["ends_in_deadlock"] = SequenceJson(path.Cycle, names).empty();
  }
  json[answer->Holds ? "witness" : "counterexample"] = shown;
  return json;
}

}  // namespace

Result<> CheckFormulas(const NamedNet& named, const CliArguments& a, CliPrinter& out) {
  if (a.Has("--symbolic") || a.Has("--time-limit"))
    return Failed(ResultCode::WrongUse, "--formula is checked without --symbolic and --time-limit");
  const NetNames names = NamesOf(named);
  const Result<std::vector<ReadFormula>> formulas = ReadFormulas(a.Texts("--formula"), names);
  if (!formulas) return formulas.Error();
  StateGraph graph(*named.Net, MemoryLimitBytes(a));
  // Without a usable graph no formula can be answered, so the whole command fails here rather than
  // once for each formula.
  if (!graph.Refusal().empty()) return Failed(ResultCode::NotSupported, "the formulas cannot be checked: " + graph.Refusal());
  const bool json = a.Has("--json");
  nlohmann::ordered_json answers = nlohmann::ordered_json::array();
  size_t undecided = 0;
  bool limit = false, printed = false;
  for (size_t i = 0; i < formulas->size(); ++i) {
    const ReadFormula& f = (*formulas)[i];
    const Result<FormulaAnswer> answer = CheckUserFormula(graph, f.Formula);
    if (json) answers.push_back(AnswerJson(f, answer, graph, names));
    if (!answer) {
      ++undecided;
      // Once set, this stays set: a single formula stopped by a limit makes Limit the result of
      // the whole command, whatever stopped the others.
      limit |= answer.Code() == ResultCode::Limit;
      out.Warn(Formatted("formula %zu is not decided: ", i + 1) + answer.Error().Message);
      continue;
    }
    if (!json) out.TextNow((printed ? "\n" : "") + AnswerText(f, *answer, graph, names));
    // Reached for decided formulas only, so the blank line separates answers that were really
    // printed. If formula 1 is undecided and formula 2 is decided, the output does not begin with
    // a blank line.
    printed = true;
  }
  // The JSON is one document, so it waits for the last formula. It is printed before the failure
  // below is returned, and thus also when some formulas are undecided.
  if (json) out.Json({{"formulas", answers}});
  if (undecided == 0) return {};
  const std::string count = Formatted("%zu of the %zu formulas not decided", undecided, formulas->size());
  return Failed(limit ? ResultCode::Limit : ResultCode::NotSupported,
                limit ? count + "; --memory-limit MB sets another limit" : count);
}

}  // namespace zandorim::cli
