// The commands that read a net: analytic and load.

#include <string>

#include "CliCommands.h"
#include "analytic/AnalyticText.h"
#include "net/NetFile.h"
#include "net/NetLoader.h"
#include "net/WorkFileNames.h"

Failure FileFailure(const std::string& file, const char* message, const Failure& detail) {
  if (detail.Code == ResultCode::CannotOpen) return detail;
  return Failed(detail.Code, file + ": " + message + ": " + detail.Text());
}

std::string JoinedText(const std::vector<Failure>& failures, const char* separator) {
  std::string text;
  for (const Failure& failure : failures) text += (text.empty() ? "" : separator) + failure.Text();
  return text;
}

Result<std::unique_ptr<NetStructure>> ReadNetForCommand(const std::string& file) {
  Result<std::unique_ptr<NetStructure>> net = ReadNetFile(file);
  if (!net) return FileFailure(file, LoadResultMessage(LoadResult::NotANetFile).Text, net.Error());
  return net;
}

namespace {

Result<> Analytic(const CliArguments& a, CliPrinter& out) {
  const Result<std::unique_ptr<NetStructure>> net = ReadNetForCommand(a.Operand(0));
  if (!net) return net.Error();
  std::string text = WriteAnalyticText(**net);
  std::erase(text, '\r');
  out.Text(text);
  return {};
}

Result<> Load(const CliArguments& a, CliPrinter& out) {
  const LoadedNet loaded = NetLoader(a.Operand(0));
  if (loaded.Result != LoadResult::Loaded) {
    const std::string& file = a.Operand(0);
    return FileFailure(loaded.Result == LoadResult::NotANetFile ? file : PictureFileName(file),
                       LoadResultMessage(loaded.Result).Text, loaded.Detail);
  }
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
