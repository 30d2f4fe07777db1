#pragma once
// The line of an XML node in the text it was parsed from, for messages that say where.

#include <algorithm>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

namespace zandorim {

class XmlLines {
 public:
  explicit XmlLines(std::string_view text) {
    for (size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) ends_.push_back(at);
  }
  // 1 for the first line; 0 where the offset is unknown.
  int LineOf(ptrdiff_t offset) const {
    if (offset < 0) return 0;
    return 1 + int(std::lower_bound(ends_.begin(), ends_.end(), size_t(offset)) - ends_.begin());
  }
  int LineOf(const pugi::xml_node& node) const { return LineOf(node.offset_debug()); }

 private:
  std::vector<size_t> ends_;  // the offset of every line feed
};

}  // namespace zandorim
