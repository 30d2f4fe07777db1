/*
 * Builds the text of a net in one string: the head line, the places with their initial marking,
 * the transitions, then an input line for each transition and an output line for each. Names are
 * joined with a space after each, so an empty list still gives a complete pair of braces.
 */
#include "analytic/AnalyticText.h"

#include <algorithm>

namespace zandorim {

namespace {

constexpr const char* Mu = "\u00B5";

void AppendNames(std::string& text, const NetList& list, size_t count) {
  for (size_t i = 0; i < std::min(count, list.size()); ++i) text += list[i].Name + " ";
}

void AppendArcLines(std::string& text, const NetStructure& net, const char* letter,
                    const NodeLists& lists) {
  for (int i = 1; i <= net.TransitionCount; ++i) {
    text += std::string(" ") + letter + "(t" + std::to_string(i) + ") = { ";
    // The lists are read from slot 1 on, as t1 is the first transition.
    AppendNames(text, lists[i], lists[i].size());
    text += "}\r\n";
  }
}

}  // namespace

std::string WriteAnalyticText(const NetStructure& net) {
  const std::string indent(13, ' ');
  // A negative count becomes 0 before the cast, as -1 would otherwise turn into a huge size_t.
  const size_t places = static_cast<size_t>(std::max<int16_t>(net.PlaceCount, 0));
  const size_t transitions = static_cast<size_t>(std::max<int16_t>(net.TransitionCount, 0));

  std::string text = "\r\n" + std::string(16, ' ') + "M = (P,T,I,O," + Mu + ")\r\n\r\n";
  text += indent + "P  = { ";
  AppendNames(text, net.Places, places);
  text += "}\r\n" + indent + Mu + "  = ( ";
  for (size_t i = 0; i < std::min(places, net.Places.size()); ++i) {
    const int16_t v = net.Places[i].Value;
    text += (v == Omega ? std::string("w") : std::to_string(v)) + " ";
  }
  text += ")\r\n" + indent + "T  = { ";
  AppendNames(text, net.Transitions, transitions);
  text += "}\r\n\r\n";
  AppendArcLines(text, net, "I", net.Inputs);
  text += "\r\n";
  AppendArcLines(text, net, "O", net.Outputs);
  text += "\r\n";
  return text;
}

}  // namespace zandorim
