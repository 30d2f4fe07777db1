#pragma once
// StructureAnalysis: everything the structure of a net says about it, gathered for the
// report: the classification, the P- and T-semiflows with the constants of the P-semiflows,
// the structurally bounded places, the minimal siphons and traps and the marked-trap
// condition.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analysis/GlobalProperties.h"
#include "analysis/NetClassification.h"
#include "analysis/SiphonsAndTraps.h"
#include "analysis/StructuralBounds.h"
#include "structure/NetMatrix.h"
#include "structure/Semiflows.h"

namespace zandorim {

class NetStructure;

struct StructureLimits {
  size_t SemiflowRows = DefaultSemiflowRowLimit;  // rows the elimination may keep
  size_t Siphons = DefaultSiphonLimit;            // minimal siphons (and traps) listed
};

struct StructureAnalysis {
  explicit StructureAnalysis(const NetStructure& net) : Matrix(net) {}

  NetMatrix Matrix;
  NetClassification Classes;  // the behavioural properties only after AddBehaviour
  std::string BehaviourProblem;  // why behavioural properties are left undecided, if they are
  SemiflowSet PlaceFlows, TransitionFlows;
  std::vector<std::optional<int64_t>> Constants;  // per P-semiflow; none where ω is weighed
  StructuralBoundedness Bounds;
  PlaceSetList Siphons, Traps;
  std::vector<uint8_t> SiphonHoldsMarkedTrap;  // per siphon of Siphons
  // Every siphon contains an initially marked trap; none when not every minimal siphon was
  // listed and those listed all do.
  std::optional<bool> MarkedTrapCondition;
  // True, false, or none (the search met its limit).
  std::optional<bool> StructurallyBounded() const;
};

// nestedUnits: the file gave the places a unit structure (PNML only).
StructureAnalysis AnalyseStructure(const NetStructure& net, bool nestedUnits, const StructureLimits& limits = {});

// Explores the reachability graph for the behavioural properties of the classification.
void AddBehaviour(StructureAnalysis& analysis, const NetStructure& net, const GlobalPropertiesOptions& options);

// The names the report uses: PNML names where the net came from PNML, else p1.., t1...
struct NodeNames {
  std::vector<std::string> Places;       // Places[i - 1] for place i; missing ones: "p"+i
  std::vector<std::string> Transitions;  // likewise "t"+i
  std::string Place(int p) const;
  std::string Transition(int t) const;
};

// "p1 + 2 p3 = 4" (P-semiflows, with the constant; "= w" where ω is weighed) or "t1 + t2".
std::string SemiflowText(const Semiflow& flow, const NodeNames& names, bool places,
                         std::optional<int64_t> constant = std::nullopt);
// "{p1, p2}".
std::string PlaceSetText(const PlaceSet& set, const NodeNames& names);
// The whole report, one item a line, "\n" line ends.
std::string StructureReportText(const StructureAnalysis& analysis, const NodeNames& names);
// "TRUE", "FALSE" or "CANNOT_COMPUTE".
const char* VerdictWord(std::optional<bool> value);

}  // namespace zandorim
