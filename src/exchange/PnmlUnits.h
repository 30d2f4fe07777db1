#pragma once
// The places' units of a PNML file: the element <toolspecific tool="nupn"> holds a
// <structure> of <unit> elements, each with the ids of its own places in <places> (white
// space between them) and its subunits. Each unit's own places become one group, in the
// numbering of the import's places; a unit without places of its own gives none. Ids that
// name no place, and places named a second time, are left out.

#include <string>
#include <vector>

#include "PnmlReader.h"

namespace zandorim {

// The groups, place numbers from 0 (Places[i] is place i); empty when the file has no units
// or cannot be read.
std::vector<std::vector<int>> ReadPnmlUnitsFile(const std::string& path, const std::vector<PnmlVertex>& places);

}  // namespace zandorim
