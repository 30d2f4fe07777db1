// zandorim: the workbench with its windows.

#include <cstdio>
#include <string_view>
#include <vector>

#include <QString>

#include "StartOptions.h"
#include "TZanApp.h"

namespace zandorim {

namespace {

std::vector<std::string_view> Words(int argc, char** argv) { return {argv + 1, argv + argc}; }

// Answers --help, --version and a wrong command line; the exit code, or -1 to go on.
int Answer(const StartOptions& options) {
  switch (options.Action) {
    case StartAction::Help: std::fputs(StartUsage().c_str(), stdout); return 0;
    case StartAction::Version: std::fputs(VersionText().c_str(), stdout); return 0;
    case StartAction::WrongUse: std::fputs(StartUsage().c_str(), stderr); return 2;
    case StartAction::Run: return -1;
  }
  return -1;
}

}  // namespace

}  // namespace zandorim

using namespace zandorim;

int main(int argc, char** argv) {
  // --help and --version need no screen: they are answered before the windows start.
  if (const StartOptions early = ParseStartOptions(Words(argc, argv));
      early.Action == StartAction::Help || early.Action == StartAction::Version)
    return Answer(early);
  TZanApp app(argc, argv);  // takes Qt's own options out of argv
  const StartOptions options = ParseStartOptions(Words(argc, argv));
  if (const int exitCode = Answer(options); exitCode >= 0) return exitCode;
  return app.Run(QString::fromLocal8Bit(options.File.c_str()));
}
