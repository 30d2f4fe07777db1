// zandorim-cli: the workbench without a screen.

#include <cstdio>
#include <string_view>
#include <vector>

#include "CliCommands.h"

namespace {

struct Command {
  std::string_view Name;
  int (*Run)(CliArguments);
  std::string_view Usage;
};

constexpr Command Commands[] = {
    {"analytic", AnalyticCommand, "analytic FILE.net      print M = (P,T,I,O,µ) of the net"},
    {"load", LoadCommand, "load FILE.net          load the net and its picture, print their sizes"},
    {"reach", ReachCommand, "reach FILE.net [--entire | --to-level N] [--continue] [--stats]\n"
                            "                         build the reachability graph into FILE.grp and FILE.lph"},
    {"graph", GraphCommand, "graph FILE.grp [--places N]  print the nodes of a GraphFile, one a line"},
    {"import", ImportCommand, "import FILE.pnml [-o OUT.net]  write the PNML net as a NET file and its picture"},
    {"export", ExportCommand, "export FILE.net [-o OUT.pnml]  write the net and its picture as PNML"},
    {"picture", PictureCommand, "picture FILE.net [--force]     lay out the net and write its picture file"},
};

int Usage() {
  std::fputs("usage: zandorim-cli COMMAND ...\n", stderr);
  for (const Command& c : Commands) std::fprintf(stderr, "  zandorim-cli %.*s\n", int(c.Usage.size()), c.Usage.data());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::vector<std::string_view> args(argv + 2, argv + argc);
  for (const Command& c : Commands) {
    if (c.Name == argv[1]) return c.Run(args);
  }
  return Usage();
}
