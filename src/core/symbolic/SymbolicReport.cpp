/*
 * Formats finished StateSpaceFigures as text, either as fixed STATE_SPACE lines or as a readable
 * report. Both count markings and edges through BigCount's Decimal, so neither figure is squeezed
 * into a machine integer.
 */
#include "symbolic/SymbolicReport.h"

namespace zandorim {

std::vector<std::string> StateSpaceLines(const StateSpaceFigures& figures) {
  const std::pair<const char*, std::string> values[] = {
      {"STATES", figures.States.Decimal()},
      {"TRANSITIONS", figures.Transitions.Decimal()},
      {"MAX_TOKEN_IN_PLACE", std::to_string(figures.MaxTokenInPlace)},
      {"MAX_TOKEN_PER_MARKING", std::to_string(figures.MaxTokenPerMarking)}};
  std::vector<std::string> lines;
  // SymbolicTechnique follows the value with no space added here, so any separator has to be part
  // of that text. The order of the array is the order of the lines.
  for (const auto& [name, value] : values) lines.push_back(std::string("STATE_SPACE ") + name + " " + value + SymbolicTechnique);
  return lines;
}

std::string SymbolicReportText(const StateSpaceFigures& figures) {
  return "reachable markings: " + figures.States.Decimal() + "\n" +
         "edges: " + figures.Transitions.Decimal() + "\n" +
         "most tokens in a place: " + std::to_string(figures.MaxTokenInPlace) + "\n" +
         "most tokens in a marking: " + std::to_string(figures.MaxTokenPerMarking) + "\n" +
         "decision diagram: " + std::to_string(figures.Levels) + " levels, " + std::to_string(figures.Nodes) +
         " nodes (at most " + std::to_string(figures.PeakNodes) + " live, " + std::to_string(figures.Collections) +
         " collections)\n";
}

}  // namespace zandorim
