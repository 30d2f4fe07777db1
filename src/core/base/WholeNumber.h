#pragma once
// WholeNumber: the number a whole text writes in decimal, the one way the program reads a
// count, a level or an option's value from words: an optional '-' and digits, leading zeros
// allowed, and nothing before or after them (no '+', no blanks). No number for an empty text,
// for any other character, or for a number beyond the range of Integer. A caller that takes
// less (no leading zero, a smaller range) checks that on the number or the text itself.

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace zandorim {

template <typename Integer>
std::optional<Integer> WholeNumber(std::string_view text) {
  Integer value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace zandorim
