#pragma once
// The cases of the state equation as the tests write them: "p1+2p2-p3<=3 & p1<=1 | ...",
// "true" for a case without bounds, "false" for no case at all.

#include <cstdlib>
#include <string>
#include <vector>

#include "analysis/equation/MarkingCases.h"

namespace zandorim {

inline std::string MarkingCaseText(const std::vector<zandorim::MarkingCase>& cases) {
  if (cases.empty()) return "false";
  std::string text;
  for (const zandorim::MarkingCase& c : cases) {
    std::string one;
    for (const zandorim::MarkingBound& b : c) {
      if (!one.empty()) one += " & ";
      for (size_t i = 0; i < b.Terms.size(); ++i) {
        const int64_t k = b.Terms[i].Coefficient;
        one += (k < 0 ? "-" : i > 0 ? "+" : "") + (k == 1 || k == -1 ? "" : std::to_string(std::llabs(k)));
        one += "p" + std::to_string(b.Terms[i].Variable);
      }
      one += "<=" + std::to_string(b.Most);
    }
    text += (text.empty() ? "" : " | ") + (one.empty() ? "true" : one);
  }
  return text;
}

}  // namespace zandorim
