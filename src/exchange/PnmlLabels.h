#pragma once
// The labels of PNML nodes: their text, and the counts they give (initial markings and arc
// weights).

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace zandorim {

// The text of a label: <text> as the 2009 grammar writes it, or <value> as older editors do.
std::optional<std::string_view> LabelText(const pugi::xml_node& label);

// A count as a label writes it: a decimal number, or the pairs "colour,count" of editors that
// give tokens colours, of which a single pair ("Default,3") is a plain count. Several colours
// make a coloured net, and Colours names them. Anything else ("1,000", "2,5", "x") is no count.
struct LabelCount {
  std::optional<long long> Value;
  std::string Colours;  // "Default, Red" when the label gives several colours
};

LabelCount ParseCount(std::string_view text);

}  // namespace zandorim
