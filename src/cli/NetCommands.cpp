// The commands that read a net: analytic and load.

#include <string>

#include "CliCommands.h"
#include "analytic/AnalyticText.h"
#include "editor/NetLoader.h"
#include "net/NetFile.h"
#include "net/WorkFileNames.h"

namespace zandorim::cli {

namespace {

// Prints the analytic form of the net. It needs the NET file alone and does not look for a
// picture.
Result<> Analytic(const CliArguments& a, CliPrinter& out) {
  const Result<std::unique_ptr<NetStructure>> net = ReadNetForCommand(a.Operand(0));
  if (!net) return net.Error();
  std::string text = WriteAnalyticText(**net);
  // The carriage returns are dropped so that the lines end in a plain newline on standard output.
  std::erase(text, '\r');
  out.Text(text);
  return {};
}

// Loads the NET file together with its picture, so a fault in either one fails the command. PNML
// files are turned away by name first, before anything is read.
Result<> Load(const CliArguments& a, CliPrinter& out) {
  if (IsPnmlFileName(a.Operand(0))) return PnmlNeedsImport(a.Operand(0));
  const Result<LoadedNet> loaded = NetLoader(a.Operand(0));
  if (!loaded) {
    const std::string& file = a.Operand(0);
    const LoadResult result = LoadResultOf(loaded);
    // NotANetFile is the one result blamed on the NET file; every other failure is reported under
    // the name of the picture file.
    return FileFailure(result == LoadResult::NotANetFile ? file : PictureFileName(file),
                       LoadResultMessage(result).Text, loaded.Error());
  }
  out.Text(Formatted("places %d\ntransitions %d\npicture elements %zu\n", loaded->Net->PlaceCount,
                     loaded->Net->TransitionCount, loaded->Elements->size()));
  return {};
}

}  // namespace

std::vector<CliCommand> NetCommands() {
  return {
      {"analytic", "print M = (P,T,I,O,µ) of the net", {"FILE.net"}, {}, Analytic},
      {"load", "load the net and its picture, print their sizes", {"FILE.net"}, {}, Load},
  };
}

}  // namespace zandorim::cli
