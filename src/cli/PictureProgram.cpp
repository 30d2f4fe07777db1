/*
 * Hands a command over to the picture program by replacing the running process with it.
 * InPictureProgram gives a command form a Run that finds the program, rebuilds the command line as
 * words and calls execv. On success nothing after that call runs here.
 */
#include "PictureProgram.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace zandorim::cli {

namespace {

constexpr const char* ProgramName = "zandorim-pictures";

// The picture program beside this one, or where the package installs it; empty when neither
// is there.
std::filesystem::path PictureProgramPath() {
  std::error_code error;
  // On Linux this link names the running executable itself, so the search depends neither on PATH
  // nor on the current folder.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  for (const std::filesystem::path& candidate :
       {self.parent_path() / ProgramName, self.parent_path() / ".." / "lib" / "zandorim" / ProgramName}) {
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// Becomes the picture program: its output and exit status are the command's. Returns only
// when the program cannot be started.
Result<> RunInPictureProgram(const CliCommand& form, const CliArguments& a) {
  const std::filesystem::path program = PictureProgramPath();
  if (program.empty())
    return Failed(ResultCode::CannotOpen, std::string(ProgramName) + ", which " + std::string(form.Name) +
                                              " needs, is not installed beside zandorim-cli");
  std::vector<std::string> words = PictureProgramWords(form, a);
  words.insert(words.begin(), program.string());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must not change from here on; the program's
  // name is inserted before.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // execv discards what stdio still holds in its buffers, so pending output is written first.
  std::fflush(nullptr);
  ::execv(program.c_str(), argv.data());
  return Failed(ResultCode::CannotOpen, program.string() + ": " + std::strerror(errno));
}

}  // namespace

std::vector<std::string> PictureProgramWords(const CliCommand& form, const CliArguments& a) {
  std::vector<std::string> words{std::string(form.Name)};
  for (const std::string& operand : a.Operands()) words.push_back(operand);
  // Options follow in the form's order, and a flag adds its name alone: import with a.pnml and -o
  // b.net gives import, a.pnml, -o, b.net.
  for (const CliOption& option : form.Options) {
    if (!a.Has(option.Name)) continue;
    words.emplace_back(option.Name);
    if (!option.Value.empty()) words.push_back(*a.Text(option.Name));
  }
  return words;
}

CliCommand InPictureProgram(CliCommand form) {
  // The form is captured by copy, as the parameter is gone by the time Run is called.
  form.Run = [form](const CliArguments& a, CliPrinter&) { return RunInPictureProgram(form, a); };
  return form;
}

}  // namespace zandorim::cli
