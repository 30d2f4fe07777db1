#pragma once
// Small helpers of the symmetric-net reader: the element children of a node, and the whole
// numbers of attributes.

#include <charconv>
#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

#include "XmlNames.h"

namespace zandorim {

inline std::vector<pugi::xml_node> ElementsOf(const pugi::xml_node& node) {
  std::vector<pugi::xml_node> elements;
  for (pugi::xml_node child : node.children())
    if (child.type() == pugi::node_element) elements.push_back(child);
  return elements;
}

inline std::optional<int64_t> WholeNumberAttribute(const pugi::xml_node& node, const char* name) {
  const std::string_view text = Trim(node.attribute(name).value());
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace zandorim
