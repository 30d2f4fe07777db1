#include "CliRunner.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <vector>

#include "TestFiles.h"

namespace zandorim {

namespace {

std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs the program with its standard output into a file and its standard error into the
// given path (a file, or a terminal).
CliRun Run(std::initializer_list<std::string> args, const TempDir& dir, const std::string& err) {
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

CliRun RunCli(std::initializer_list<std::string> args) {
  TempDir dir;
  CliRun run = Run(args, dir, dir.File("err"));
  run.Err = ReadText(dir.Path() / "err");
  return run;
}

CliRun RunCliWith(const CliLimits& limits, const std::vector<std::string>& args) {
  TempDir dir;
  const std::string out = limits.Out.empty() ? dir.File("out") : limits.Out;
  std::vector<std::string> words{ZANDORIM_CLI};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  // Standard error comes through a pipe, which no file-size limit cuts short.
  int err[2];
  if (pipe(err) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (outFd < 0) _exit(127);
    dup2(outFd, 1);
    dup2(err[1], 2);
    close(err[0]);
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the program
    if (limits.FileBytes) {
      const rlimit limit{limits.FileBytes, limits.FileBytes};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (limits.MemoryBytes) {
      const rlimit limit{limits.MemoryBytes, limits.MemoryBytes};
      setrlimit(RLIMIT_AS, &limit);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(err[1]);
  CliRun run;
  char buffer[4096];
  for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) run.Err.append(buffer, size_t(n));
    else if (errno != EINTR) break;
  }
  close(err[0]);
  int status = 0;
  waitpid(child, &status, 0);
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (limits.Out.empty()) run.Out = ReadText(out);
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

}  // namespace zandorim
