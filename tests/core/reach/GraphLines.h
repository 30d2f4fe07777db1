#pragma once
// A GraphFile as lines a person can compare: "level number transition ancestor CONDITION
// m1 m2 ...", with w for ω, and a LinkFile as its records.

#include <string>
#include <vector>

#include "reach/ReachNode.h"

namespace zandorim {

std::vector<std::string> GraphLines(const std::string& graphFile, int placeCount);
std::vector<LinkRecord> LinkRecords(const std::string& linkFile);

}  // namespace zandorim
