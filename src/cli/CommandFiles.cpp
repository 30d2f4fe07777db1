// What the commands say about the files they are given: a file they cannot use, a PNML file
// where a NET file is read, and the net beside a GraphFile.

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "CliCommands.h"
#include "editor/NetLoader.h"
#include "net/NetFile.h"
#include "net/WorkFileNames.h"
#include "GraphDot.h"

namespace zandorim::cli {

// Words the failures that commands report about their files, and reads nets on their behalf.
// ReadNetForCommand joins the pieces: it refuses PNML by name, then wraps a reading error with
// FileFailure.
Failure FileFailure(const std::string& file, const char* message, const Failure& detail) {
  // Passed on unchanged, since no damage in the content can be named for a file that did not open.
  if (detail.Code == ResultCode::CannotOpen) return detail;
  return Failed(detail.Code, file + ": " + message + ": " + detail.Text());
}

Failure NothingWritten(const Failure& refused) {
  return Failed(ResultCode::WriteFailed, refused.Message + "; nothing was written");
}

Result<std::unique_ptr<NetStructure>> ReadNetForCommand(const std::string& file) {
  // Tested before reading, so that a PNML file gets the advice to import it, not a complaint about
  // its format.
  if (IsPnmlFileName(file)) return PnmlNeedsImport(file);
  Result<std::unique_ptr<NetStructure>> net = ReadNetFile(file);
  if (!net) return FileFailure(file, LoadResultMessage(LoadResult::NotANetFile).Text, net.Error());
  return net;
}

bool IsPnmlFileName(const std::string& file) {
  std::string extension = std::filesystem::path(file).extension().string();
  // The unsigned char keeps tolower defined for bytes above 127. "Net.PNML" matches; a file named
  // just ".pnml" has no extension and does not.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return extension == ".pnml";
}

Failure PnmlNeedsImport(const std::string& file) {
  return Failed(ResultCode::NotSupported, file + " is a PNML file; this command reads NET files: run zandorim-cli "
                                                 "import " + file + " first, and give it the NET file");
}

Result<std::unique_ptr<NetStructure>> NetOfGraph(const std::string& graphFile) {
  return ReadNetFile(DerivedFileName(graphFile, "net"));
}

int GraphPlaceCount(const std::string& graphFile) {
  // Any failure to read the net, not only its absence, falls back to the records.
  if (const Result<std::unique_ptr<NetStructure>> net = NetOfGraph(graphFile)) return (*net)->PlaceCount;
  return UsedPlaceCount(graphFile);
}

}  // namespace zandorim::cli
