#pragma once
// The commands of zandorim-cli and the one way they are run. Each command declares its name,
// what it does, its operands and its options once; from that the registry makes the usage
// texts, checks the command line (anything else: the usage, exit 2), runs the command and
// reports a failure it returns (the message on standard error, exit 1; exit 2 for WrongUse).
//
// Adding a command is one entry in the table of its family (src/cli/<Family>Commands.cpp):
// name, what it does (for the list of commands), operands ("X..." one or more, "[X]" optional,
// "[X...]" any number), options, and the function that runs it.
//
//   Result<> Fire(const CliArguments& a, CliPrinter& out) {
//     const Result<std::unique_ptr<NetStructure>> net = ReadNetForCommand(a.Operand(0));
//     if (!net) return net.Error();                   // its message on standard error, exit 1
//     if (a.Has("--json")) out.Json({{"markings", ...}});
//     else out.Text("...\n");
//     return {};                                      // exit 0
//   }
//
//   {"fire", "fire the transitions in turn, print the markings", {"FILE.net", "TRANSITION..."},
//    {CliFlag("--json"), CliInteger("--steps", "N", 1, 1000)}, Fire},
//
// The usage "usage: zandorim-cli fire FILE.net TRANSITION... [--json] [--steps N]" follows from
// the entry; the arguments reach Fire only when they match it (an option at most once unless
// it repeats, a number inside its range). A check of its own that fails returns
// Failed(ResultCode::WrongUse, "") for the usage, or with words of its own; both exit 2.
//
// A new family is a file with such a table, a line in CliCommands.h and in AllCommands()
// (main.cpp), and its file in CMakeLists.txt. Results go through the printer (text, or JSON
// through nlohmann-json), warnings through out.Warn; nothing else writes to the standard
// streams.

#include <cstdio>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace zandorim::cli {

// An option: a flag ("--force"), or a name followed by its value ("-o OUT.net", "--places N").
struct CliOption {
  std::string_view Name = {};
  std::string_view Value = {};  // how the usage names the value; empty for a flag
  bool Integer = false;    // the value is a whole number from Min to Max
  int Min = 0;
  int Max = 0;
  bool OrPrevious = false;  // this option and the one before exclude each other: [--a | --b N]
  bool Repeats = false;     // may be given again, each time with a value of its own: [--a X]...
  std::string_view Help = {};  // what it does and what holds without it, for COMMAND --help
};

CliOption CliFlag(std::string_view name, std::string_view help = {});
CliOption CliText(std::string_view name, std::string_view value, std::string_view help = {});
CliOption CliInteger(std::string_view name, std::string_view value, int min, int max, std::string_view help = {});
// The option, as an alternative to the option declared before it.
CliOption CliOr(CliOption option);
// A text option that may be given any number of times.
CliOption CliRepeatedText(std::string_view name, std::string_view value, std::string_view help = {});

// A command line that matched its command's declaration.
class CliArguments {
 public:
  const std::string& Operand(size_t i) const { return operands_.at(i); }
  std::span<const std::string> Operands() const { return operands_; }
  bool Has(std::string_view option) const { return values_.contains(option); }
  std::optional<std::string> Text(std::string_view option) const;
  std::optional<int> Integer(std::string_view option) const;
  // Every value of a repeated option, in the order given.
  std::vector<std::string> Texts(std::string_view option) const;

 private:
  friend class CliParser;
  std::vector<std::string> operands_;
  std::map<std::string_view, std::string, std::less<>> values_;  // flags with an empty value
  std::map<std::string_view, std::vector<std::string>, std::less<>> repeated_;
};

// Where a command's output goes: results on standard output, everything else on standard
// error.
class CliPrinter {
 public:
  CliPrinter(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}
  void Text(std::string_view text);
  // Text that must reach standard output at once (an answer a run killed later keeps).
  void TextNow(std::string_view text);
  // One JSON document, indented by two, ending in a newline.
  void Json(const nlohmann::ordered_json& value);
  void Warn(std::string_view message);  // "warning: MESSAGE"
  // Progress is for a person watching: one line on standard error, rewritten as the work
  // goes on, shown only where standard error is a terminal.
  bool ShowsProgress() const;
  void Progress(std::string_view line);
  void EndProgress();
  // Standard output failed (a full disk, a closed pipe): what follows is not written, and the
  // command ends with exit 1. Finish flushes standard output and says whether all of it went.
  bool OutputFailed() const { return outError_ != 0; }
  bool Finish();
  int OutputError() const { return outError_; }

 private:
  std::FILE* out_;
  std::FILE* err_;
  bool progressShown_ = false;
  int outError_ = 0;  // the errno of the first failed write to standard output
};

struct CliCommand {
  std::string_view Name = {};
  std::string_view Summary = {};  // what it does, for the list of commands
  std::vector<std::string_view> Operands = {};
  std::vector<CliOption> Options = {};
  std::function<Result<>(const CliArguments&, CliPrinter&)> Run = {};
  // The synopsis where the options' declaration cannot say it (an option needed unless
  // another is given); empty: made from the declaration.
  std::string_view Form = {};
};

// The program the usage names: zandorim-cli unless a program of its own commands sets another.
const std::string& ProgramName();
void SetProgramName(std::string_view name);

// "NAME OPERANDS [OPTIONS]", as the usage shows the command.
std::string Synopsis(const CliCommand& command);
// "usage: zandorim-cli COMMAND ..." and every command with its synopsis and summary.
std::string CommandListText(std::span<const CliCommand> commands);

// Runs the command line (the words after the program's name) among the commands; returns the
// exit code. "COMMAND --help" prints the command's help (CommandHelp.h) on standard output; an
// unknown command is named, with the nearest known one, before the list of commands.
int RunCommandLine(std::span<const CliCommand> commands, std::span<const std::string_view> words, std::FILE* out,
                   std::FILE* err);

// printf into a string, for the commands' texts.
std::string Formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace zandorim::cli
