// --help and --version: what zandorim-cli offers, and which zandorim-cli this is.

#include "CliCommands.h"

namespace zandorim::cli {

namespace {

Result<> Help(const CliArguments&, CliPrinter& out) {
  out.Text(CommandListText(AllCommands()));
  return {};
}

Result<> Version(const CliArguments&, CliPrinter& out) {
  out.Text("zandorim-cli " ZANDORIM_VERSION "\n");
  return {};
}

}  // namespace

std::vector<CliCommand> ProgramCommands() {
  return {
      {"--help", "list the commands and what they do", {}, {}, Help},
      {"--version", "show the program's version", {}, {}, Version},
  };
}

}  // namespace zandorim::cli
