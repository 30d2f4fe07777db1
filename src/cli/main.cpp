// zandorim-cli: the workbench without a screen.

#include <cstdio>
#include <string_view>
#include <vector>

#include "CliCommands.h"
#include "PictureCommandForms.h"
#include "PictureProgram.h"

namespace zandorim::cli {

// Built once, on the first call, and kept until the program ends, so the reference returned stays
// valid. The commands stand in the order of the families, with --help and --version last.
const std::vector<CliCommand>& AllCommands() {
  static const std::vector<CliCommand> commands = [] {
    std::vector<CliCommand> all;
    std::vector<std::vector<CliCommand>> families{NetCommands(), ReachCommands(), ExchangeCommands(),
                                                    StructureCommands(), AnalysisCommands(), GameCommands()};
#ifdef ZANDORIM_DRAW
    families.push_back({InPictureProgram(DrawForm())});
#endif
    families.push_back(ProgramCommands());
    // The families are local and dropped afterwards, so their commands are moved instead of
    // copied.
    for (std::vector<CliCommand>& family : families)
      all.insert(all.end(), std::make_move_iterator(family.begin()), std::make_move_iterator(family.end()));
    return all;
  }();
  return commands;
}

}  // namespace zandorim::cli

using namespace zandorim::cli;

int main(int argc, char** argv) {
  // The program's own name is skipped. The views point into argv, which outlives them.
  const std::vector<std::string_view> words(argv + 1, argv + argc);
  return RunCommandLine(AllCommands(), words, stdout, stderr);
}
