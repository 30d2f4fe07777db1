/*
 * Decides whether a toolspecific element describes a tree of units that shares out the net's
 * places. The XML is first read into a map from unit id to subunit ids and a flat list of places;
 * the checks then run on those, and the first that fails ends the test with false. The tree walk
 * relies on ids being distinct, so that is checked before it.
 */
#include "NupnStructure.h"

#include <map>
#include <set>
#include <sstream>

#include "XmlNames.h"

namespace zandorim {

namespace {

// Splits at any run of whitespace, line breaks included; an element without text gives an empty
// list.
std::vector<std::string> Words(const pugi::xml_node& node) {
  std::istringstream in(node.child_value());
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A <size> that is given agrees with the net.
bool SizeAgrees(const pugi::xml_node& size, size_t places, size_t transitions) {
  if (!size) return true;
  const auto agrees = [&](const char* name, size_t count) {
    const pugi::xml_attribute attribute = size.attribute(name);
    // An attribute that is left out agrees with any count.
    return !attribute || attribute.as_ullong(~0ull) == count;
  };
  return agrees("places", places) && agrees("transitions", transitions);
}

struct Units {
  std::map<std::string, std::vector<std::string>> Subunits;  // by unit id
  std::vector<std::string> Places;                           // of every unit, each as often as listed
  bool Distinct = true;
};

Units ReadUnits(const pugi::xml_node& structure) {
  Units units;
  for (const pugi::xml_node& unit : structure.children()) {
    if (LocalName(unit) != "unit") continue;
    std::vector<std::string> subunits, places;
    for (const pugi::xml_node& part : unit.children()) {
      if (LocalName(part) == "subunits") subunits = Words(part);
      if (LocalName(part) == "places") places = Words(part);
    }
    units.Places.insert(units.Places.end(), places.begin(), places.end());
    // The emplace stands before the && so that it runs even after a duplicate was found. A
    // repeated id keeps its first entry and clears Distinct for good.
    units.Distinct = units.Subunits.emplace(unit.attribute("id").value(), std::move(subunits)).second && units.Distinct;
  }
  return units;
}

// The units form one tree from the root: each is reached once, and none is left out.
bool FormsOneTree(const Units& units, const std::string& root) {
  if (!units.Subunits.contains(root)) return false;
  std::set<std::string> reached{root};
  std::vector<std::string> open{root};
  while (!open.empty()) {
    const std::string unit = open.back();
    open.pop_back();
    const auto found = units.Subunits.find(unit);
    if (found == units.Subunits.end()) return false;  // a subunit that is no unit
    for (const std::string& sub : found->second) {
      if (!reached.insert(sub).second) return false;  // a second parent, or a cycle back to the root
      open.push_back(sub);
    }
  }
  // Every reached id was looked up above, so equal sizes mean equal sets. With u0 listing u1, and
  // u2 listing itself, the walk reaches 2 of 3 units and fails.
  return reached.size() == units.Subunits.size();
}

}  // namespace

bool IsNestedUnitStructure(const pugi::xml_node& toolspecific, const std::vector<std::string>& placeIds,
                           size_t transitionCount) {
  pugi::xml_node structure, size;
  for (const pugi::xml_node& child : toolspecific.children()) {
    if (LocalName(child) == "structure") structure = child;
    if (LocalName(child) == "size") size = child;
  }
  if (!structure || std::string_view(structure.attribute("safe").value()) != "true") return false;
  if (!SizeAgrees(size, placeIds.size(), transitionCount)) return false;
  const Units units = ReadUnits(structure);
  // A missing units attribute reads as the largest number, which no count of units equals.
  if (!units.Distinct || structure.attribute("units").as_ullong(~0ull) != units.Subunits.size()) return false;
  if (!FormsOneTree(units, structure.attribute("root").value())) return false;
  // The units partition the places.
  std::multiset<std::string> listed(units.Places.begin(), units.Places.end());
  const std::multiset<std::string> net(placeIds.begin(), placeIds.end());
  // Multisets keep repeats, so a place listed in two units makes the lists differ. The set
  // comparison also rejects a net whose own ids repeat, which a structure repeating them equally
  // would otherwise match.
  return listed == net && std::set<std::string>(placeIds.begin(), placeIds.end()).size() == placeIds.size();
}

}  // namespace zandorim
