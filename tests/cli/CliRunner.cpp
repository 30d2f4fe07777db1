#include "CliRunner.h"

#include <sys/wait.h>

#include <cstdlib>

#include "TestFiles.h"

namespace {

std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace

CliRun RunCli(std::initializer_list<std::string> args) {
  TempDir dir;
  std::string command = Quoted(ZANDORIM_CLI);
  for (const std::string& a : args) command += " " + Quoted(a);
  command += " >" + Quoted(dir.File("out")) + " 2>" + Quoted(dir.File("err"));
  const int status = std::system(command.c_str());
  CliRun run;
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.Out = ReadText(dir.Path() / "out");
  run.Err = ReadText(dir.Path() / "err");
  return run;
}
