/*
 * Makes and recognises the line that ties a NET file to its picture file: a hash over both
 * contents, written as the last line of each. PairStampOf is the one place that decides what
 * counts as a stamp, and the other readers build on it.
 */
#include "editor/PairStamp.h"

#include <cctype>
#include <cstdio>

namespace zandorim {

namespace {

constexpr std::string_view Mark = "pair ";
constexpr size_t Digits = 16;

bool IsLowerHex(char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f'); }

}  // namespace

std::string PairStampFor(std::string_view netText, std::span<const uint8_t> picture) {
  uint64_t hash = 0xcbf29ce484222325ull;
  const auto add = [&](uint8_t byte) { hash = (hash ^ byte) * 0x100000001b3ull; };
  for (const char c : netText) add(static_cast<uint8_t>(c));
  add(0);  // where the NET text ends, so that bytes moved from one file to the other count
  for (const uint8_t b : picture) add(b);
  // One character more for the terminating zero. The format pads to 16 digits, so a hash of 255
  // still gives 00000000000000ff and the line keeps its fixed length.
  char digits[Digits + 1];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return std::string(Mark) + digits + "\n";
}

std::optional<std::string> PairStampOf(std::string_view bytes) {
  if (bytes.size() < PairStampSize) return std::nullopt;
  const std::string_view line = bytes.substr(bytes.size() - PairStampSize);
  if (!line.starts_with(Mark) || line.back() != '\n') return std::nullopt;
  for (const char c : line.substr(Mark.size(), Digits))
    if (!IsLowerHex(c)) return std::nullopt;
  // The stamp must start the text or follow white space or ']'; otherwise a text ending in "repair
  // " and 16 digits would be taken for one.
  const size_t before = bytes.size() - PairStampSize;
  if (before > 0 && !std::isspace(static_cast<unsigned char>(bytes[before - 1])) && bytes[before - 1] != ']')
    return std::nullopt;
  return std::string(line);
}

std::string_view WithoutPairStamp(std::string_view bytes) {
  return PairStampOf(bytes) ? bytes.substr(0, bytes.size() - PairStampSize) : bytes;
}

bool WrittenTogether(std::string_view netBytes, std::string_view pictureTail) {
  return PairStampOf(netBytes) == PairStampOf(pictureTail);
}

}  // namespace zandorim
