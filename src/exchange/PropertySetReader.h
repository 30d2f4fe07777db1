#pragma once
// The contest's property files (UpperBounds.xml, ReachabilityCardinality.xml,
// ReachabilityFireability.xml) read into the core's formulas:
//   <property-set> <property> <id>ID</id> <formula>F</formula> </property> ... </property-set>
// where F is <place-bound> of <place> ids, or <exists-path><finally> P, <all-paths><globally> P
// (either possibly under <negation>), and P is built of <true/>, <false/>, <negation>,
// <conjunction>, <disjunction>, <exclusive-disjunction>, <implication>, <equivalence>,
// <integer-le> and the other comparisons of two integers, <is-fireable> of <transition> ids,
// <deadlock/>; integers are <integer-constant>, <tokens-count> of <place> ids, <integer-sum>,
// <integer-difference>. Places and transitions are named by their PNML ids.
//
// The temporal examinations' files (CTLCardinality.xml, CTLFireability.xml, LTLCardinality.xml,
// LTLFireability.xml) are read with the Temporal grammar: F is then any formula of the
// predicates above and of <exists-path>, <all-paths>, <next>, <finally>, <globally> and
// <until> (with <before> and <reach>), nested freely, kept whole as a Temporal property;
// which logic it belongs to is the checker's to say.
//
// A property with anything else (an element we do not know, an id that names nothing) is
// kept with the reason, so that it alone goes unanswered. A file that is no well-formed
// property set is refused as a whole. No document type processing, as for PNML.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "PnmlReader.h"
#include "analysis/Formula.h"

struct PropertySetRead {
  std::vector<Property> Properties;  // in the file's order
  std::string Error;                 // not empty: the file was refused, and why
};

enum class PropertyGrammar : uint8_t { Reachability, Temporal };

PropertySetRead ReadPropertySet(std::string_view text, const PnmlImport& net,
                                PropertyGrammar grammar = PropertyGrammar::Reachability);
PropertySetRead ReadPropertySetFile(const std::string& path, const PnmlImport& net,
                                    PropertyGrammar grammar = PropertyGrammar::Reachability);
