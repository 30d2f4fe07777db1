#pragma once
// The contest's property files (UpperBounds.xml, ReachabilityCardinality.xml,
// ReachabilityFireability.xml) read into the core's formulas:
//   <property-set> <property> <id>ID</id> <formula>F</formula> </property> ... </property-set>
// where F is <place-bound> of <place> ids, or <exists-path><finally> P, <all-paths><globally> P
// (either possibly under <negation>), and P is built of <true/>, <false/>, <negation>,
// <conjunction>, <disjunction>, <exclusive-disjunction>, <implication>, <equivalence>,
// <integer-le> and the other comparisons of two integers, <is-fireable> of <transition> ids,
// <deadlock/>; integers are <integer-constant>, <tokens-count> of <place> ids, <integer-sum>,
// <integer-difference>. Places and transitions are named by their PNML ids; in an unfolded
// coloured net also by the coloured ones' ids, each standing for all it became (its tokens are
// the sum of its places', it is fireable when one of its transitions is).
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
#include "base/Result.h"

namespace zandorim {

enum class PropertyGrammar : uint8_t { Reachability, Temporal };

// The properties in the file's order, or why the file was refused (Damaged; CannotOpen for a
// file that cannot be read). The net's ids are what the formulas may name.
Result<std::vector<Property>> ReadPropertySet(std::string_view text, const PnmlImport& net,
                                              PropertyGrammar grammar = PropertyGrammar::Reachability);
// The same for a file; a refusal names the file.
Result<std::vector<Property>> ReadPropertySetFile(const std::string& path, const PnmlImport& net,
                                                  PropertyGrammar grammar = PropertyGrammar::Reachability);

}  // namespace zandorim
