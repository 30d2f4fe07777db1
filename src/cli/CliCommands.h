#pragma once
// The commands of zandorim-cli. Each takes the arguments after its name, writes its
// result to standard output and its complaints to standard error, and returns the exit code.

#include <span>
#include <string>
#include <string_view>

using CliArguments = std::span<const std::string_view>;

int AnalyticCommand(CliArguments args);
int LoadCommand(CliArguments args);
int ReachCommand(CliArguments args);
int GraphCommand(CliArguments args);
int ImportCommand(CliArguments args);
int ExportCommand(CliArguments args);
int PictureCommand(CliArguments args);

// Why the NET file gave no net: that it cannot be opened and why, else "Invalid file format".
std::string NetFileComplaint(const std::string& file);
