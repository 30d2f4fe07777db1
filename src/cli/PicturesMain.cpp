// zandorim-pictures: the commands of zandorim-cli that lay nets out with Graphviz and paint
// with Qt, in a program of their own so that the other commands load neither. zandorim-cli
// runs it with a command line it has checked already.

#include <cstdio>
#include <string_view>
#include <vector>

#include "CliCommands.h"

using namespace zandorim::cli;

int main(int argc, char** argv) {
  std::vector<CliCommand> commands = LayoutCommands();
#ifdef ZANDORIM_DRAW
  for (CliCommand& draw : DrawCommands()) commands.push_back(std::move(draw));
#endif
  const std::vector<std::string_view> words(argv + 1, argv + argc);
  return RunCommandLine(commands, words, stdout, stderr);
}
