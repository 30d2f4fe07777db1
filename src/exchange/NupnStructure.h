#pragma once
// Whether a net is NESTED_UNITS, as the NUPN definition has it. The net's element
//   <toolspecific tool="nupn" version="1.1">
//     <size places="P" transitions="T" arcs="A"/>
//     <structure units="U" root="u0" safe="true">
//       <unit id="u0"><places>p1 p2</places><subunits>u1 u2</subunits></unit> ...
//     </structure>
//   </toolspecific>
// makes it so when the structure is declared for a unit-safe net (safe="true"; "false" is a
// structure of a net that is not) and is properly nested: the U units have distinct ids, the
// root is one of them and no unit's subunit, every other unit is the subunit of exactly one
// unit and is reached from the root (the units form one tree), and the units' places are the
// net's places, each in exactly one unit. A <size>, where given, counts the net's places and
// transitions.

#include <pugixml.hpp>
#include <string>
#include <vector>

namespace zandorim {

bool IsNestedUnitStructure(const pugi::xml_node& toolspecific, const std::vector<std::string>& placeIds,
                           size_t transitionCount);

}  // namespace zandorim
