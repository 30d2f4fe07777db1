// zandorim: the workbench with its windows.

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "StartOptions.h"
#include "TZanApp.h"

namespace zandorim {

namespace {

std::vector<std::string_view> Words(int argc, char** argv) { return {argv + 1, argv + argc}; }

// Answers --help, --version and a wrong command line; the exit code, or -1 to go on.
int Answer(const StartOptions& options) {
  switch (options.Action) {
    case StartAction::Help: std::fputs(zandorim::StartHelp().c_str(), stdout); return 0;
    case StartAction::Version: std::fputs(VersionText().c_str(), stdout); return 0;
    case StartAction::WrongUse: std::fputs(StartUsage().c_str(), stderr); return 2;
    case StartAction::Run: return -1;
  }
  return -1;
}

// Qt ends a program it cannot start (no display) with abort(); said as a failure instead.
void StartupMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
  std::fprintf(stderr, "%s\n", qPrintable(message));
  if (type == QtFatalMsg) {
    std::fputs("zandorim: the windows cannot start (is there a display?)\n", stderr);
    std::_Exit(1);
  }
}

}  // namespace

}  // namespace zandorim

using namespace zandorim;

int main(int argc, char** argv) {
  // The command line needs no screen: --help, --version and a wrong one are answered before
  // the windows start.
  const std::vector<std::string_view> words = Words(argc, argv);
  if (const StartOptions early = ParseStartOptions(zandorim::WithoutQtOptions(words));
      early.Action != StartAction::Run)
    return Answer(early);
  const QtMessageHandler before = qInstallMessageHandler(StartupMessage);
  TZanApp app(argc, argv);  // takes Qt's own options out of argv
  qInstallMessageHandler(before);
  const StartOptions options = ParseStartOptions(Words(argc, argv));
  if (const int exitCode = Answer(options); exitCode >= 0) return exitCode;
  return app.Run(QString::fromLocal8Bit(options.File.c_str()));
}
