#pragma once
// The families of zandorim-cli's commands, each a table in a file of its own, and all of
// them in the order the list of commands shows them.

#include <string>
#include <vector>

#include "CommandRegistry.h"

std::vector<CliCommand> NetCommands();       // analytic, load
std::vector<CliCommand> ReachCommands();     // reach, graph
std::vector<CliCommand> ExchangeCommands();  // import, export, picture
std::vector<CliCommand> DrawCommands();      // draw
std::vector<CliCommand> AnalysisCommands();  // mcc, check
std::vector<CliCommand> StructureCommands(); // structure
std::vector<CliCommand> GameCommands();      // fire, path
std::vector<CliCommand> ProgramCommands();   // --help, --version
const std::vector<CliCommand>& AllCommands();

// Why the NET file gave no net: that it cannot be opened and why, else "Invalid file format".
std::string NetFileComplaint(const std::string& file);
