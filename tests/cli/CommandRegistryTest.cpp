// The registry on commands of its own: what a command line gets to the command, and what the
// user sees when it does not match or the command fails.

#include "CommandRegistry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace zandorim::cli {

namespace {

// What the command saw, one line: its operands and its options' values.
Result<> Echo(const CliArguments& a, CliPrinter& out) {
  // The JSON form leaves out -o and --a and returns before the plain line is built, so a run
  // prints one form or the other.
  if (a.Has("--json")) {
    out.Json({{"operands", std::vector<std::string>(a.Operands().begin(), a.Operands().end())},
              {"n", a.Integer("--n").value_or(0)}});
    return {};
  }
  // For "-o x f --n 9 g" the line becomes "f g o=x a=no n=9": operands keep their order wherever
  // the options stand between them.
  std::string line;
  for (const std::string& operand : a.Operands()) line += operand + " ";
  line += "o=" + a.Text("-o").value_or("-") + " a=" + (a.Has("--a") ? "yes" : "no");
  // 0 can only mean that --n was left out, because the option's declared range is 1 to 9.
  line += " n=" + std::to_string(a.Integer("--n").value_or(0));
  out.Text(line + "\n");
  return {};
}

// These four commands cover the shapes the cases need: a required operand with optional further
// ones, a fixed number of operands, a repeatable option, and failures. In echo, CliOr joins --n to
// the --a before it as alternatives, shown as "[--a | --n N]". The --a flag has no description on
// purpose of the help text, which must then show it bare. Changing a name, operand, option or
// summary here means changing the expected texts below as well.
const std::vector<CliCommand> Commands = {
    {.Name = "echo",
     .Summary = "print what it was given",
     .Operands = {"FILE", "[MORE...]"},
     .Options = {CliText("-o", "OUT", "where it goes; default: nowhere"), CliFlag("--json", "as JSON"), CliFlag("--a"),
                 CliOr(CliInteger("--n", "N", 1, 9, "a number; default: 0"))},
     .Run = Echo},
    {.Name = "pair", .Summary = "take exactly two", .Operands = {"A", "B"}, .Run = Echo},
    {.Name = "tag",
     .Summary = "print the tags in order",
     .Operands = {"FILE"},
     .Options = {CliRepeatedText("-t", "TAG")},
     .Run = [](const CliArguments& a, CliPrinter& out) -> Result<> {
       // Operand 0 can be read without a check, because FILE is required and a command line
       // without a required operand gets the usage instead.
       std::string line = a.Operand(0);
       // Values come in the order given and duplicates stay: "-t b -t a -t b" adds " b a b".
       for (const std::string& tag : a.Texts("-t")) line += " " + tag;
       out.Text(line + "\n");
       return {};
     }},
    {.Name = "fail",
     .Summary = "fail as its operand says",
     .Operands = {"HOW"},
     .Run = [](const CliArguments& a, CliPrinter& out) -> Result<> {
       // Output and a warning come before every failure, so the cases can show that both still
       // reach the user when the command fails afterwards.
       out.Text("partial\n");
       out.Warn("careful");
       if (a.Operand(0) == "read") return Failed(ResultCode::Damaged, "x.net: a count is missing", 3);
       // With no message, WrongUse makes the registry print the command's usage line. With one, as
       // in the last return, the message is printed instead; both end with exit code 2.
       if (a.Operand(0) == "usage") return Failed(ResultCode::WrongUse, "");
       // Control characters must come out as visible escapes in warnings and in failure messages.
       // A newline inside a failure message is kept, while the carriage return at its end becomes
       // "\x0d".
       if (a.Operand(0) == "hostile") {
         out.Warn("name \x1b[31mred");
         return Failed(ResultCode::Damaged, "bad name \x1b]0;owned\x07 in\nthe next line\r");
       }
       return Failed(ResultCode::WrongUse, "--level needs 1 or more");
     }},
};

// Summaries share one column. The synopsis of echo is too long to leave room for its summary,
// which therefore moves to the next line at that same column.
const char* const List =
    "usage: zandorim-cli COMMAND ...\n"
    "  zandorim-cli echo FILE [MORE...] [-o OUT] [--json] [--a | --n N]\n"
    "                                              print what it was given\n"
    "  zandorim-cli pair A B                       take exactly two\n"
    "  zandorim-cli tag FILE [-t TAG]...           print the tags in order\n"
    "  zandorim-cli fail HOW                       fail as its operand says\n";
const char* const EchoUsage = "usage: zandorim-cli echo FILE [MORE...] [-o OUT] [--json] [--a | --n N]\n";
// Descriptions start three spaces after the longest label, which is six characters ("-o OUT" and
// "--json"); the shorter "--n N" gets four. The bare --a has no trailing spaces. This string must
// be defined above CommandLineCases, which copies it during static initialization.
const std::string EchoHelp = std::string(EchoUsage) +
                             "print what it was given\n"
                             "\n"
                             "options:\n"
                             "  -o OUT   where it goes; default: nowhere\n"
                             "  --json   as JSON\n"
                             "  --a\n"
                             "  --n N    a number; default: 0\n";

struct Outcome {
  int ExitCode;
  std::string Out;
  std::string Err;
};

// Takes over both the stream and its buffer. Closing comes first because a memory stream sets the
// buffer pointer when it is flushed or closed; the pointer is passed by reference so that the
// value set then is the one read. The buffer is allocated by the stream and must be released with
// free. The text is read up to the first null byte.
std::string Contents(std::FILE* stream, char*& buffer) {
  std::fclose(stream);
  std::string text(buffer);
  std::free(buffer);
  return text;
}

// Calls the registry within the test process, with memory streams in place of standard output and
// standard error. The two are collected apart, so how their lines interleave is not recorded.
Outcome RunWords(const std::vector<std::string_view>& words) {
  char* out = nullptr;
  char* err = nullptr;
  size_t outSize = 0;
  size_t errSize = 0;
  std::FILE* outStream = open_memstream(&out, &outSize);
  std::FILE* errStream = open_memstream(&err, &errSize);
  Outcome run;
  run.ExitCode = RunCommandLine(Commands, words, outStream, errStream);
  run.Out = Contents(outStream, out);
  run.Err = Contents(errStream, err);
  return run;
}

// The words are views that own nothing, so they must refer to text that outlives the case, as
// string literals do.
struct CommandLineCase {
  const char* name;
  std::vector<std::string_view> words;
  int exitCode;
  std::string out;
  std::string err;
};

// Each row gives a name, the words, the exit code and both expected texts. For --n, 9 is accepted
// while 0 and 10 fall just outside the range, and "3x" shows that trailing characters are refused.
// Help wins over other mistakes: pair takes two operands, yet "a --help b c" still prints its help
// with exit code 0. A newline in an unknown command's name is escaped as "\x0a", unlike one in a
// failure message.
const CommandLineCase CommandLineCases[] = {
    {"NoCommandListsThemAll", {}, 2, "", List},
    {"UnknownCommandIsNamedBeforeTheList", {"nope", "f"}, 2, "", std::string("unknown command 'nope'\n") + List},
    {"UnknownCommandNearOneAsksForIt", {"ehco"}, 2, "", std::string("unknown command 'ehco'; did you mean 'echo'?\n") + List},
    {"UnknownCommandWithALetterMissing", {"pai"}, 2, "", std::string("unknown command 'pai'; did you mean 'pair'?\n") + List},
    {"UnknownCommandPrintedSafely", {"\x1b[2Jx\ny"}, 2, "", std::string("unknown command '\\x1b[2Jx\\x0ay'\n") + List},
    {"HelpOfACommandOnStandardOutput", {"echo", "--help"}, 0, EchoHelp, ""},
    {"HelpAmongOtherWords", {"pair", "a", "--help", "b", "c"}, 0, "usage: zandorim-cli pair A B\ntake exactly two\n", ""},
    {"HostileMessagesPrintedSafely", {"fail", "hostile"}, 1, "partial\n",
     "warning: careful\nwarning: name \\x1b[31mred\nbad name \\x1b]0;owned\\x07 in\nthe next line\\x0d\n"},
    {"OperandAlone", {"echo", "f"}, 0, "f o=- a=no n=0\n", ""},
    {"OptionsInAnyOrder", {"echo", "-o", "x", "f", "--n", "9", "g"}, 0, "f g o=x a=no n=9\n", ""},
    {"AValueMayStartWithADash", {"echo", "f", "-o", "-x"}, 0, "f o=-x a=no n=0\n", ""},
    {"JsonThroughThePrinter", {"echo", "f", "--json", "--n", "4"}, 0,
     "{\n  \"operands\": [\n    \"f\"\n  ],\n  \"n\": 4\n}\n", ""},
    {"MissingOperand", {"echo"}, 2, "", EchoUsage},
    {"UnknownOption", {"echo", "f", "--bogus"}, 2, "", EchoUsage},
    {"OptionWithoutItsValue", {"echo", "f", "-o"}, 2, "", EchoUsage},
    {"OptionTwice", {"echo", "f", "-o", "a", "-o", "b"}, 2, "", EchoUsage},
    {"BothAlternatives", {"echo", "f", "--a", "--n", "3"}, 2, "", EchoUsage},
    {"NumberBelowItsRange", {"echo", "f", "--n", "0"}, 2, "", EchoUsage},
    {"NumberAboveItsRange", {"echo", "f", "--n", "10"}, 2, "", EchoUsage},
    {"NotANumber", {"echo", "f", "--n", "3x"}, 2, "", EchoUsage},
    {"RepeatedOptionKeepsEveryValueInOrder", {"tag", "f", "-t", "b", "-t", "a", "-t", "b"}, 0, "f b a b\n", ""},
    {"RepeatedOptionMayBeLeftOut", {"tag", "f"}, 0, "f\n", ""},
    {"RepeatedOptionStillNeedsItsValue", {"tag", "f", "-t", "a", "-t"}, 2, "", "usage: zandorim-cli tag FILE [-t TAG]...\n"},
    {"TooManyOperands", {"pair", "a", "b", "c"}, 2, "", "usage: zandorim-cli pair A B\n"},
    {"FailureWithItsLine", {"fail", "read"}, 1, "partial\n", "warning: careful\nline 3: x.net: a count is missing\n"},
    {"WrongUseWithoutWordsShowsTheUsage", {"fail", "usage"}, 2, "partial\n",
     "warning: careful\nusage: zandorim-cli fail HOW\n"},
    {"WrongUseWithWordsShowsThem", {"fail", "level"}, 2, "partial\n", "warning: careful\n--level needs 1 or more\n"},
};

// GoogleTest finds this overload through the type's namespace and uses it to show a case by its
// name instead of by its raw bytes.
void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.name; }

class CommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, ReachesTheCommandOrSaysWhyNot) {
  const CommandLineCase& c = GetParam();
  const Outcome run = RunWords(c.words);
  EXPECT_EQ(run.ExitCode, c.exitCode);
  EXPECT_EQ(run.Out, c.out);
  EXPECT_EQ(run.Err, c.err);
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Registry, CommandLine, testing::ValuesIn(CommandLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace zandorim::cli
