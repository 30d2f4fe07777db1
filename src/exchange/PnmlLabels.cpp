/*
 * Turns a label node into its trimmed text, and such text into either one number or a list of
 * colour names; a result with neither means the text is no count.
 */
#include "PnmlLabels.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "XmlNames.h"
#include "base/WholeNumber.h"

namespace zandorim {

std::optional<std::string_view> LabelText(const pugi::xml_node& label) {
  if (!label) return std::nullopt;
  // An empty <text> still wins over <value>, so the result is then empty text, not nullopt.
  if (pugi::xml_node text = Child(label, "text")) return Trim(text.child_value());
  if (pugi::xml_node value = Child(label, "value")) return Trim(value.child_value());
  return std::nullopt;
}

LabelCount ParseCount(std::string_view text) {
  if (text.find(',') == std::string_view::npos) return {WholeNumber<long long>(text), {}};
  std::vector<std::string_view> pieces;
  for (size_t start = 0;;) {
    const size_t comma = text.find(',', start);
    pieces.push_back(Trim(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  // A trailing comma leaves an empty last piece, so "Red,3," makes three pieces and is refused
  // here.
  if (pieces.size() % 2) return {};
  std::string colours;
  // The cast matters: isalnum is undefined for negative char values, which UTF-8 bytes can be.
  const auto namePart = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  for (size_t i = 0; i < pieces.size(); i += 2) {
    const std::string_view colour = pieces[i];
    const bool named = !colour.empty() && std::isalpha(static_cast<unsigned char>(colour[0])) &&
                       std::all_of(colour.begin(), colour.end(), namePart);
    if (!named || !WholeNumber<long long>(pieces[i + 1])) return {};
    colours += (i ? ", " : "") + std::string(pieces[i]);
  }
  // "Default,1,Red,2" gives no Value and "Default, Red"; its counts are checked, then dropped.
  if (pieces.size() > 2) return {std::nullopt, colours};
  return {WholeNumber<long long>(pieces[1]), {}};
}

}  // namespace zandorim
