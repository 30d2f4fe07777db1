#pragma once
// Small helpers of the symmetric-net reader: the element children of a node, and the whole
// numbers of attributes.

#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

#include "XmlNames.h"
#include "base/WholeNumber.h"

namespace zandorim {

inline std::vector<pugi::xml_node> ElementsOf(const pugi::xml_node& node) {
  std::vector<pugi::xml_node> elements;
  for (pugi::xml_node child : node.children())
    if (child.type() == pugi::node_element) elements.push_back(child);
  return elements;
}

inline std::optional<int64_t> WholeNumberAttribute(const pugi::xml_node& node, const char* name) {
  return WholeNumber<int64_t>(Trim(node.attribute(name).value()));
}

}  // namespace zandorim
