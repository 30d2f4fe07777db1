/*
 * Turns a table of command declarations into usage texts and into a checked run. RunCommandLine
 * picks the command by the first word, answers a request for help, lets CliParser match the
 * remaining words with the declaration, and hands the resulting CliArguments to the command
 * together with a CliPrinter. Synopsis reads the same declaration as the parser, so the usage
 * follows it unless Form replaces it. The printer keeps the first failure of standard output, and
 * Finish has to come after the last write, because buffered text may fail only when flushed.
 */
#include "CommandRegistry.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <new>

#include "CommandHelp.h"
#include "base/PrintableText.h"
#include "base/WholeNumber.h"

namespace zandorim::cli {

namespace {

// Synopses up to this long share one column with the summaries; longer ones put the summary
// on a line of its own.
constexpr size_t SynopsisColumn = 31;

// "[X...]" is both optional and repeated: it adds nothing to the operands required and lifts the
// upper bound.
bool Optional(std::string_view operand) { return operand.starts_with('['); }
bool Repeated(std::string_view operand) { return operand.ends_with("...") || operand.ends_with("...]"); }

std::string OptionText(const CliOption& option) {
  std::string text(option.Name);
  if (!option.Value.empty()) text += " " + std::string(option.Value);
  return text;
}

// The first option of each group of alternatives.
size_t GroupOf(const std::vector<CliOption>& options, size_t i) {
  while (i > 0 && options[i].OrPrevious) --i;
  // With --a, then --b and --c each marked OrPrevious, indexes 0, 1 and 2 all lead to 0, so one
  // entry of groupGiven stands for the three.
  return i;
}

}  // namespace

CliOption CliFlag(std::string_view name, std::string_view help) { return CliOption{.Name = name, .Help = help}; }

CliOption CliText(std::string_view name, std::string_view value, std::string_view help) {
  return CliOption{.Name = name, .Value = value, .Help = help};
}

// Both bounds are inclusive. The value's name must not be empty: the parser takes a following
// word, and checks its range, only for options that name a value.
CliOption CliInteger(std::string_view name, std::string_view value, int min, int max, std::string_view help) {
  return CliOption{.Name = name, .Value = value, .Integer = true, .Min = min, .Max = max, .Help = help};
}

CliOption CliRepeatedText(std::string_view name, std::string_view value, std::string_view help) {
  return CliOption{.Name = name, .Value = value, .Repeats = true, .Help = help};
}

// Only options declared with Repeats fill repeated_; for others this is empty even when they were
// given.
std::vector<std::string> CliArguments::Texts(std::string_view option) const {
  const auto found = repeated_.find(option);
  return found == repeated_.end() ? std::vector<std::string>{} : found->second;
}

// The mark refers to the position in the command's list, so the option must stand directly after
// its alternative.
CliOption CliOr(CliOption option) {
  option.OrPrevious = true;
  return option;
}

// A flag that was given yields an empty string, not nullopt; a repeated option yields its first
// value.
std::optional<std::string> CliArguments::Text(std::string_view option) const {
  const auto found = values_.find(option);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

// Converts the stored text anew. For an option declared Integer the parser has already accepted
// that text and its range, so nullopt then means the option was not given.
std::optional<int> CliArguments::Integer(std::string_view option) const {
  const std::optional<std::string> text = Text(option);
  return text ? WholeNumber<int>(*text) : std::nullopt;
}

// Matches the words of a command line with a command's declaration.
class CliParser {
 public:
  // Any mismatch ends in nullopt, without saying which word was wrong. The maps' keys are views of
  // the declared option names, so the text behind those names must outlive the result; operands
  // and values are copied.
  static std::optional<CliArguments> Parse(const CliCommand& command, std::span<const std::string_view> words) {
    CliArguments parsed;
    std::vector<bool> groupGiven(command.Options.size(), false);
    for (size_t i = 0; i < words.size(); ++i) {
      const std::string_view word = words[i];
      // A lone "-" counts as an operand. Any longer word with a leading dash must be a declared
      // option, so "-5" cannot be an operand.
      if (word.size() > 1 && word.starts_with('-')) {
        const auto option = std::find_if(command.Options.begin(), command.Options.end(),
                                         [&](const CliOption& o) { return o.Name == word; });
        if (option == command.Options.end()) return std::nullopt;
        const size_t group = GroupOf(command.Options, size_t(option - command.Options.begin()));
        if (groupGiven[group] && !option->Repeats) return std::nullopt;  // given twice, or with its alternative
        groupGiven[group] = true;
        std::string value;
        if (!option->Value.empty()) {
          if (i + 1 == words.size()) return std::nullopt;
          // The next word is the value whatever it looks like: "-o --json" stores "--json" as the
          // value of -o.
          value = words[++i];
          if (option->Integer) {
            const std::optional<int> number = WholeNumber<int>(value);
            if (!number || *number < option->Min || *number > option->Max) return std::nullopt;
          }
        }
        // Copies the value before the next line moves from it; emplace there leaves an existing
        // entry alone, so values_ keeps the first one.
        if (option->Repeats) parsed.repeated_[option->Name].push_back(value);
        parsed.values_.emplace(option->Name, std::move(value));
      } else {
        // Only the last declared operand can lift the limit; "..." on an earlier one has no effect
        // here.
        const bool repeats = !command.Operands.empty() && Repeated(command.Operands.back());
        if (parsed.operands_.size() == command.Operands.size() && !repeats) return std::nullopt;
        parsed.operands_.emplace_back(word);
      }
    }
    // For "FILE.net" and "TRANSITION..." this is 2, so a repeated operand without brackets needs
    // at least one word.
    const size_t required = size_t(std::count_if(command.Operands.begin(), command.Operands.end(),
                                                 [](std::string_view o) { return !Optional(o); }));
    if (parsed.operands_.size() < required) return std::nullopt;
    return parsed;
  }
};

// After the first failure nothing more is written, so outError_ keeps that first cause. EIO stands
// in when errno is 0, since 0 means no failure.
void CliPrinter::Text(std::string_view text) {
  if (outError_ != 0 || text.empty()) return;
  if (std::fwrite(text.data(), 1, text.size(), out_) != text.size()) outError_ = errno != 0 ? errno : EIO;
}

// The flush also pushes out whatever earlier calls to Text left in the buffer.
void CliPrinter::TextNow(std::string_view text) {
  Text(text);
  if (outError_ == 0 && std::fflush(out_) != 0) outError_ = errno != 0 ? errno : EIO;
}

bool CliPrinter::Finish() {
  if (outError_ == 0 && (std::fflush(out_) != 0 || std::ferror(out_))) outError_ = errno != 0 ? errno : EIO;
  return outError_ == 0;
}

void CliPrinter::Json(const nlohmann::ordered_json& value) { Text(value.dump(2) + "\n"); }

void CliPrinter::Warn(std::string_view message) {
  std::fprintf(err_, "warning: %s\n", PrintableMessage(message).c_str());
}

bool CliPrinter::ShowsProgress() const { return isatty(fileno(err_)) != 0; }

// The carriage return makes the next line overwrite this one; the precision is needed because a
// string_view need not end in a null character.
void CliPrinter::Progress(std::string_view line) {
  std::fprintf(err_, "\r%.*s", int(line.size()), line.data());
  progressShown_ = true;
}

// Does nothing unless progress was shown, so it can be called after every run and more than once.
void CliPrinter::EndProgress() {
  if (progressShown_) std::fputc('\n', err_);
  progressShown_ = false;
}

std::string Synopsis(const CliCommand& command) {
  if (!command.Form.empty()) return std::string(command.Form);
  std::string text(command.Name);
  for (const std::string_view operand : command.Operands) text += " " + std::string(operand);
  for (size_t i = 0; i < command.Options.size(); ++i) {
    // An alternative continues the open bracket, which closes once the next option is no
    // alternative: --a followed by --b N as its alternative gives " [--a | --b N]".
    text += command.Options[i].OrPrevious ? " | " : " [";
    text += OptionText(command.Options[i]);
    if (i + 1 == command.Options.size() || !command.Options[i + 1].OrPrevious)
      text += command.Options[i].Repeats ? "]..." : "]";
  }
  return text;
}

namespace {
std::string programName = "zandorim-cli";
}  // namespace

const std::string& ProgramName() { return programName; }
void SetProgramName(std::string_view name) { programName = name; }

std::string CommandListText(std::span<const CliCommand> commands) {
  std::string text = "usage: " + ProgramName() + " COMMAND ...\n";
  const std::string indent = "  " + ProgramName() + " ";
  for (const CliCommand& command : commands) {
    const std::string synopsis = Synopsis(command);
    text += indent + synopsis;
    // A synopsis of 30 characters gets one space; one of 31 moves the summary to the next line.
    // Either way it starts after indent plus 31 characters, 46 with the default program name.
    if (synopsis.size() < SynopsisColumn) {
      text += std::string(SynopsisColumn - synopsis.size(), ' ');
    } else {
      text += "\n" + std::string(indent.size() + SynopsisColumn, ' ');
    }
    text += std::string(command.Summary) + "\n";
  }
  return text;
}

int RunCommandLine(std::span<const CliCommand> commands, std::span<const std::string_view> words, std::FILE* out,
                   std::FILE* err) {
  const auto command = words.empty() ? commands.end()
                                     : std::find_if(commands.begin(), commands.end(),
                                                    [&](const CliCommand& c) { return c.Name == words[0]; });
  if (command == commands.end()) {
    const std::string unknown = words.empty() ? "" : UnknownCommandText(commands, words[0]);
    std::fputs((unknown + CommandListText(commands)).c_str(), err);
    return 2;
  }
  // Asked before parsing, so that help is given even when required operands are absent.
  if (AsksForHelp(*command, words.subspan(1))) {
    std::fputs(CommandHelpText(*command).c_str(), out);
    return std::fflush(out) == 0 && !std::ferror(out) ? 0 : 1;
  }
  const std::string usage = "usage: " + ProgramName() + " " + Synopsis(*command) + "\n";
  const std::optional<CliArguments> arguments = CliParser::Parse(*command, words.subspan(1));
  if (!arguments) {
    std::fputs(usage.c_str(), err);
    return 2;
  }
  CliPrinter printer(out, err);
  // A placeholder that either the run or the handler replaces; exceptions other than bad_alloc
  // pass on to the caller.
  Result<> result = Failed(ResultCode::OutOfMemory, "");
  try {
    result = command->Run(*arguments, printer);
  } catch (const std::bad_alloc&) {
    // Whatever the command had made is gone with the stack; the files it writes are replaced
    // only when whole, so none is left half-written.
    result = Failed(ResultCode::OutOfMemory, "Not enough memory for " + std::string(command->Name) +
                                                 "; it was stopped and no file was left half-written");
  }
  // The progress line is ended first so that messages start on a line of their own, and the flush
  // comes before the exit code is chosen: a command that succeeded but lost output returns 1.
  printer.EndProgress();
  const bool printed = printer.Finish();
  if (!printed)
    std::fprintf(err, "cannot write the standard output: %s\n", std::strerror(printer.OutputError()));
  if (result) return printed ? 0 : 1;
  const Failure& failure = result.Error();
  // WrongUse without a message prints the usage; with one, the message takes its place.
  const bool wrongUse = failure.Code == ResultCode::WrongUse;
  // Messages name files and what is in them: printed safely (PrintableMessage).
  std::fputs(wrongUse && failure.Message.empty() ? usage.c_str()
                                                 : (PrintableMessage(failure.Text()) + "\n").c_str(),
             err);
  return wrongUse ? 2 : 1;
}

std::string Formatted(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  // The first vsnprintf only measures and uses up args, so the second needs its own copy.
  std::va_list again;
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(size_t(std::max(size, 0)), '\0');
  // The extra byte is the string's own terminator: "3 of 12" measures 7 and is written with a size
  // of 8. A failed measurement gives an empty string.
  std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  return text;
}

}  // namespace zandorim::cli
