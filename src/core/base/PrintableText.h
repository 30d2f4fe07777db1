#pragma once
// Text from a file, made safe to print on a terminal: every control character (C0, DEL and,
// in UTF-8, C1) is written as \xHH, so that a name from a file can neither move the cursor nor
// change the terminal's state. Everything else is kept as it is.

#include <string>
#include <string_view>

namespace zandorim {

std::string Printable(std::string_view text);
// Printable text between double quotes, as messages name ids and names.
std::string Quoted(std::string_view text);

// A message for the terminal, made of lines: each line Printable, the line feeds between them
// kept. Every message the command-line tool writes on standard error goes through it, so that
// a name from a file in it cannot change the terminal's state.
std::string PrintableMessage(std::string_view message);

// Whether the text prints as it is, on one line: it holds no control character.
bool PrintsAsItIs(std::string_view text);

}  // namespace zandorim
