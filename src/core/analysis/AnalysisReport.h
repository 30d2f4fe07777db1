#pragma once
// The report of the behavioural analysis for people: the figures, the bounds of every place,
// and each property with its witness, places and transitions under the names the net is
// known by (its own p1, t1, or the names of the file it came from).

#include <string>
#include <vector>

#include "analysis/GlobalProperties.h"
#include "net/NetStructure.h"

namespace zandorim {

struct NetNames {
  std::vector<std::string> Places;       // index 1..P
  std::vector<std::string> Transitions;  // index 1..T
};

// p1.., t1..
NetNames OwnNames(const NetStructure& net);

// "t1 t2 t3", or "nothing fired".
std::string FiringSequenceText(const std::vector<int>& path, const NetNames& names);
// The places that hold tokens: "p1 2, p4 1", or "no tokens".
std::string MarkingText(const std::vector<int16_t>& marking, const NetNames& names);

std::string AnalysisReportText(const GlobalProperties& properties, const NetNames& names);

}  // namespace zandorim
