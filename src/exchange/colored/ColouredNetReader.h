#pragma once
// ColouredNetReader: PNML of a symmetric net (<net type="...symmetricnet">) read into core's
// ColouredNet. Pages are flattened in document order; reference places and transitions stand
// for the node they refer to. A place has a <type> (its sort) and may have an
// <hlinitialMarking>; a transition may have a <condition> (its guard); an arc has an
// <hlinscription>, which an arc of a place of dot may leave out (one dot). Names, graphics and
// tool-specific elements are kept or passed over; every other element is refused with its
// name and line, and so is a term of the wrong sort (TermReader.h), so that a net is read
// whole or not at all.

#include <pugixml.hpp>
#include <string_view>

#include "base/Result.h"
#include "colored/ColouredNet.h"

namespace zandorim {

// Whether the document's first net is a symmetric net.
bool IsSymmetricNet(const pugi::xml_document& document);

// The net of the document, whose text gives the lines of messages.
Result<ColouredNet> ReadColouredNet(const pugi::xml_document& document, std::string_view text);

}  // namespace zandorim
