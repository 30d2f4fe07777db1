// The commands that read a net: analytic and load.

#include <string>

#include "CliCommands.h"
#include "analytic/AnalyticText.h"
#include "net/NetFile.h"
#include "net/NetLoader.h"

std::string NetFileComplaint(const std::string& file) {
  // Opened without waiting: a pipe is no NET file, and is not waited on a second time.
  if (const FileResult checked = CheckInput(file); checked.Status == FileStatus::CannotRead) return checked.Message();
  return LoadResultMessage(LoadResult::NotANetFile).Text;
}

namespace {

Result<> Analytic(const CliArguments& a, CliPrinter& out) {
  const std::unique_ptr<NetStructure> net = ReadNetFile(a.Operand(0));
  if (!net) return Failed(ResultCode::Damaged, NetFileComplaint(a.Operand(0)));
  std::string text = WriteAnalyticText(*net);
  std::erase(text, '\r');
  out.Text(text);
  return {};
}

Result<> Load(const CliArguments& a, CliPrinter& out) {
  const LoadedNet loaded = NetLoader(a.Operand(0));
  if (loaded.Result != LoadResult::Loaded) return Failed(ResultCode::Damaged, LoadResultMessage(loaded.Result).Text);
  out.Text(Formatted("places %d\ntransitions %d\npicture elements %zu\n", loaded.Net->PlaceCount,
                     loaded.Net->TransitionCount, loaded.Elements->size()));
  return {};
}

}  // namespace

std::vector<CliCommand> NetCommands() {
  return {
      {"analytic", "print M = (P,T,I,O,µ) of the net", {"FILE.net"}, {}, Analytic},
      {"load", "load the net and its picture, print their sizes", {"FILE.net"}, {}, Load},
  };
}
