/*
 * Loads the PNML file afresh, finds its nupn element and turns the id lists of the units into
 * groups of place indexes. All units share one record of the places already taken, so the groups
 * never overlap.
 */
#include "PnmlUnits.h"

#include <pugixml.hpp>
#include <sstream>
#include <unordered_map>

#include "XmlNames.h"

namespace zandorim {

namespace {

// find_node goes depth first, so the first nupn element in document order decides, at whatever
// level it stands.
pugi::xml_node UnitStructure(const pugi::xml_document& doc) {
  const pugi::xml_node tool = doc.find_node([](const pugi::xml_node& n) {
    return n.type() == pugi::node_element && LocalName(n) == "toolspecific" && UnitsToolName == n.attribute("tool").value();
  });
  return tool ? Child(tool, "structure") : pugi::xml_node();
}

}  // namespace

std::vector<std::vector<int>> ReadPnmlUnitsFile(const std::string& path, const std::vector<PnmlVertex>& places) {
  pugi::xml_document doc;
  if (!doc.load_file(path.c_str(), pugi::parse_default)) return {};
  const pugi::xml_node structure = UnitStructure(doc);
  if (!structure) return {};
  std::unordered_map<std::string, int> number;
  for (size_t i = 0; i < places.size(); ++i) number.emplace(places[i].Id, int(i));
  // The first unit to name a place keeps it: with p1 in two units, the later group lacks it.
  std::vector<bool> taken(places.size(), false);
  std::vector<std::vector<int>> units;
  for (const pugi::xml_node unit : structure.children()) {
    if (unit.type() != pugi::node_element || LocalName(unit) != "unit") continue;
    std::istringstream ids(Child(unit, "places").child_value());
    std::vector<int> group;
    for (std::string id; ids >> id;) {
      const auto it = number.find(id);
      if (it == number.end() || taken[size_t(it->second)]) continue;
      taken[size_t(it->second)] = true;
      group.push_back(it->second);
    }
    // A unit whose ids were all unknown or taken gives no group either.
    if (!group.empty()) units.push_back(std::move(group));
  }
  return units;
}

}  // namespace zandorim
