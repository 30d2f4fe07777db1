#pragma once
// What a command says about itself when asked ("zandorim-cli COMMAND --help"), and what the
// tool says about a command it does not know.
//
//   usage: zandorim-cli graph FILE.grp [--places N]
//   print the nodes of a GraphFile, one a line
//
//   options:
//     --places N   the places each node shows; default: those of the net beside FILE.grp
//
// Each option's line is its declaration's Help; a command without options has no such part.

#include <span>
#include <string>
#include <string_view>

#include "CommandRegistry.h"

namespace zandorim::cli {

// Whether the words after the command's name ask for its help: "--help" among them, where the
// command has no option of that name.
bool AsksForHelp(const CliCommand& command, std::span<const std::string_view> words);

// The usage line, the summary and every option with what it does and its default.
std::string CommandHelpText(const CliCommand& command);

// "unknown command 'WORD'; did you mean 'NAME'?" with the nearest command (few letters
// changed), or without the question when none is near; one line, the word printed safely.
std::string UnknownCommandText(std::span<const CliCommand> commands, std::string_view word);

}  // namespace zandorim::cli
