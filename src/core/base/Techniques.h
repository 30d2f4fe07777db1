#pragma once
// Techniques: the names the contest's answer lines give what decided an answer, said here
// once. A line ends in " TECHNIQUES " and those names, in the order the work used them:
//   FORMULA B-00 3 TECHNIQUES EXPLICIT PARALLEL_PROCESSING LP_APPROX
// A technique added to the planner adds its name here and names itself through it.

#include <initializer_list>
#include <string>
#include <string_view>

namespace zandorim {

inline constexpr const char* ExplicitTechnique = "EXPLICIT";            // the explicit exploration
inline constexpr const char* LpTechnique = "LP_APPROX";                 // the state equation
inline constexpr const char* DecisionDiagramTechnique = "DECISION_DIAGRAMS";
inline constexpr const char* ParallelTechnique = "PARALLEL_PROCESSING";  // on more threads than one
inline constexpr const char* UnfoldingTechnique = "UNFOLDING_TO_PT";    // a coloured net, unfolded
inline constexpr const char* ReductionTechnique = "STRUCTURAL_REDUCTION";  // the net reduced first
inline constexpr const char* StubbornTechnique = "STUBBORN_SETS";  // the graph reduced by stubborn sets
inline constexpr const char* RandomWalkTechnique = "RANDOM_WALK";
inline constexpr const char* DirectedSearchTechnique = "BEST_FIRST_SEARCH";
// The directed search that ran out of markings, having seen the whole state space.
inline constexpr const char* CompleteSearchTechnique = "EXPLICIT BEST_FIRST_SEARCH";

inline constexpr std::string_view TechniquesWord = " TECHNIQUES ";

// " TECHNIQUES A B ...", the end of a line answered with these techniques.
inline std::string TechniquesText(std::initializer_list<std::string_view> used) {
  std::string text(TechniquesWord);
  for (const std::string_view name : used) text += std::string(name) + " ";
  text.pop_back();
  return text;
}

// What an explicit exploration used: itself, and the threads where it ran on more than one.
inline std::string ExplicitTechniques(bool parallel) {
  return parallel ? std::string(ExplicitTechnique) + " " + ParallelTechnique : std::string(ExplicitTechnique);
}

// The line with one more technique named at its end; a line that names none (no answer, a
// class of GenericProperties) stays as it is.
inline std::string WithTechnique(const std::string& line, std::string_view name) {
  if (line.find(TechniquesWord) == std::string::npos) return line;
  return line + " " + std::string(name);
}

// The techniques a line names, as written after TECHNIQUES; empty when it names none.
inline std::string TechniquesOf(const std::string& line) {
  const size_t at = line.find(TechniquesWord);
  return at == std::string::npos ? std::string() : line.substr(at + TechniquesWord.size());
}

}  // namespace zandorim
