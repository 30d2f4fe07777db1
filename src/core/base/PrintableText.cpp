/*
 * Copies text byte by byte, writing control characters as hex escapes; the variant for messages
 * splits at line feeds first, so that those survive.
 */
#include "base/PrintableText.h"

#include <algorithm>

namespace zandorim {

namespace {

void AppendEscaped(std::string& out, unsigned char c) {
  constexpr char Hex[] = "0123456789abcdef";
  out += "\\x";
  out += Hex[c >> 4];
  out += Hex[c & 0xF];
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Unsigned, since a byte such as C3 could be negative as a char and pass for one below 0x20.
    const auto c = static_cast<unsigned char>(text[i]);
    // U+0080..U+009F are the two bytes C2 80..C2 9F in UTF-8.
    if (c == 0xC2 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80) {
      AppendEscaped(out, c);
      AppendEscaped(out, static_cast<unsigned char>(text[++i]));
    } else if (c < 0x20 || c == 0x7F) {
      AppendEscaped(out, c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string Quoted(std::string_view text) { return "\"" + Printable(text) + "\""; }

std::string PrintableMessage(std::string_view message) {
  std::string out;
  out.reserve(message.size());
  // Runs once more at the very end: for "a\n" the second round adds an empty piece at 2, then
  // start becomes 3 and the loop ends.
  for (size_t start = 0; start <= message.size();) {
    const size_t end = std::min(message.find('\n', start), message.size());
    out += Printable(message.substr(start, end - start));
    if (end < message.size()) out += '\n';
    start = end + 1;
  }
  return out;
}

bool PrintsAsItIs(std::string_view text) { return Printable(text) == text; }

}  // namespace zandorim
