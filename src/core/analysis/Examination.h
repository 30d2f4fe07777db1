#pragma once
// Examination: the questions the model-checking contest asks of a net, answered in the
// contest's own lines, one per answer:
//   STATE_SPACE STATES 243 TECHNIQUES EXPLICIT          (and TRANSITIONS, MAX_TOKEN_IN_PLACE,
//                                                        MAX_TOKEN_PER_MARKING)
//   FORMULA ReachabilityDeadlock TRUE TECHNIQUES EXPLICIT  (a global property)
//   FORMULA <property id> TRUE|FALSE|<bound> TECHNIQUES EXPLICIT  (a property of the file)
//   FORMULA <property id> TRUE|FALSE TECHNIQUES EXPLICIT  (CTL and LTL: a line only for a
//                                                        formula decided, none otherwise)
//   PROPERTY ORDINARY TRUE|FALSE|CANNOT_COMPUTE          (GenericProperties: the classification,
//                                                        one line per name of NetClassification.h)
// An answer that cannot be given is the line CANNOT_COMPUTE, with its reason beside it, so that
// the lines stand in the properties' order; what is printed leaves those out (zandorim-cli's
// ContestLines). TECHNIQUES names what decided each answer (base/Techniques.h).
//
// The contest fires a transition without input places at will, where Fire never does, and
// knows no cap on a place: such nets, and nets that come near the cap, get no answers that
// the difference could change.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/Formula.h"
#include "base/Deadline.h"
#include "net/NetStructure.h"

namespace zandorim {

enum class Examination : uint8_t {
  StateSpace,
  ReachabilityDeadlock,
  OneSafe,
  QuasiLiveness,
  Liveness,
  StableMarking,
  UpperBounds,
  ReachabilityCardinality,
  ReachabilityFireability,
  GenericProperties,
  CTLCardinality,
  CTLFireability,
  LTLCardinality,
  LTLFireability,
};

std::optional<Examination> ExaminationNamed(std::string_view name);

// Why the contest's rule could answer differently from Fire on this net, or empty.
std::string RuleDifference(const NetStructure& net);
// Why a net whose counts come near the cap gets no answer.
std::string NearCapReason();
std::string_view ExaminationName(Examination examination);
// The examinations whose properties come from the file EXAMINATION.xml.
bool TakesPropertyFile(Examination examination);
// The examinations of CTL and LTL formulas (their files are read with the temporal grammar).
bool IsTemporalExamination(Examination examination);

struct ExaminationOptions {
  size_t MemoryLimit = 0;  // bytes; 0: no limit
  bool NestedUnits = false;  // GenericProperties: the file gives the places a unit structure
  int Threads = 1;           // to explore on; every answer is the same for any number
  // Called with each line of the answers as soon as it is certain (the temporal formulas are
  // decided one by one), before RunExamination returns them all.
  std::function<void(const std::string& line)> Answered;
  std::vector<std::vector<int>> Units;  // the places' units (from 0), for the decision diagrams
  zandorim::Deadline Deadline;  // the exploration stops there, its open answers CANNOT_COMPUTE
  bool Stubborn = false;        // LTL without next on graphs reduced by stubborn sets first
};

struct ExaminationResult {
  std::vector<std::string> Lines;    // the answers, in order
  std::vector<std::string> Reasons;  // why answers are CANNOT_COMPUTE, one a line
  bool LimitReached = false;         // the memory limit stopped the exploration
};

ExaminationResult RunExamination(const NetStructure& net, Examination examination,
                                 const std::vector<Property>& properties, const ExaminationOptions& options);

// Why the contest's rule could answer differently from this workbench's firing on the net
// (transitions without input places), or empty.
std::string ContestRuleDifference(const NetStructure& net);
// Why an exploration that came near the most tokens a place holds answers nothing.
std::string NearTokenCapReason();

}  // namespace zandorim
