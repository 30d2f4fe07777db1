#pragma once
// The net a report is about: a NET file, or a PNML file by its extension (in any letter case),
// with the PNML names of its places and transitions where it came from PNML.

#include <memory>
#include <string>
#include <vector>

#include "analysis/AnalysisReport.h"
#include "base/Result.h"
#include "net/NetStructure.h"

namespace zandorim::cli {

struct NamedNet {
  std::unique_ptr<NetStructure> Net;
  // Printable PNML names (the id where a vertex has no name): Places[i - 1] for place i; empty
  // for a NET file, whose places and transitions go by p1.., t1...
  std::vector<std::string> Places, Transitions;
  bool NestedUnits = false;  // the PNML file carries a unit structure
  std::vector<std::vector<int>> Units;  // its units' places, numbered from 0 (PnmlUnits.h)
};

// A PNML file is read for analysis: it may hold up to MaxAnalysedNodes places and transitions.
Result<NamedNet> ReadNamedNet(const std::string& file);

// The names the reports give the net's places and transitions, index 1 for the first.
NetNames NamesOf(const NamedNet& named);

}  // namespace zandorim::cli
