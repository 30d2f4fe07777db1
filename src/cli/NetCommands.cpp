// The commands that read a net: analytic and load.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "CliCommands.h"
#include "analytic/AnalyticText.h"
#include "net/NetFile.h"
#include "net/NetLoader.h"

namespace {

int Fail(const char* message) {
  std::fprintf(stderr, "%s\n", message);
  return 1;
}

bool OneFileArgument(CliArguments args, const char* command) {
  if (args.size() == 1) return true;
  std::fprintf(stderr, "usage: zandorim-cli %s FILE.net\n", command);
  return false;
}

}  // namespace

std::string NetFileComplaint(const std::string& file) {
  if (!std::ifstream(file)) return "cannot read " + file + ": " + std::strerror(errno);
  return LoadResultMessage(LoadResult::NotANetFile).Text;
}

int AnalyticCommand(CliArguments args) {
  if (!OneFileArgument(args, "analytic")) return 2;
  const std::string file(args[0]);
  const std::unique_ptr<NetStructure> net = ReadNetFile(file);
  if (!net) return Fail(NetFileComplaint(file).c_str());
  std::string text = WriteAnalyticText(*net);
  std::erase(text, '\r');
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}

int LoadCommand(CliArguments args) {
  if (!OneFileArgument(args, "load")) return 2;
  const LoadedNet loaded = NetLoader(std::string(args[0]));
  if (loaded.Result != LoadResult::Loaded) return Fail(LoadResultMessage(loaded.Result).Text);
  std::printf("places %d\ntransitions %d\npicture elements %zu\n", loaded.Net->PlaceCount,
              loaded.Net->TransitionCount, loaded.Elements->size());
  return 0;
}
