#include "CliRunner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "TestFiles.h"

namespace {

std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs the program with its standard output into a file and its standard error into the
// given path (a file, or a terminal).
CliRun Run(const std::vector<std::string>& args, const TempDir& dir, const std::string& err) {
  std::string command = Quoted(ZANDORIM_CLI);
  for (const std::string& a : args) command += " " + Quoted(a);
  command += " >" + Quoted(dir.File("out")) + " 2>" + Quoted(err);
  const int status = std::system(command.c_str());
  CliRun run;
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.Out = ReadText(dir.Path() / "out");
  return run;
}

}  // namespace

CliRun RunCli(std::initializer_list<std::string> args) { return RunCli(std::vector<std::string>(args)); }

CliRun RunCli(const std::vector<std::string>& args) {
  TempDir dir;
  CliRun run = Run(args, dir, dir.File("err"));
  run.Err = ReadText(dir.Path() / "err");
  return run;
}

std::optional<CliRun> RunCliOnTerminal(std::initializer_list<std::string> args) {
  TempDir dir;
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  if (terminal < 0) return std::nullopt;
  if (grantpt(terminal) != 0 || unlockpt(terminal) != 0) {
    close(terminal);
    return std::nullopt;
  }
  CliRun run = Run(args, dir, ptsname(terminal));
  // What the program wrote waits in the terminal; it is read until nothing is left.
  fcntl(terminal, F_SETFL, O_NONBLOCK);
  char buffer[4096];
  for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;) run.Err.append(buffer, size_t(n));
  close(terminal);
  return run;
}
