// The commands that exchange nets with other tools: PNML import and export, and the picture
// of a NET file that has none. Import and picture lay nets out, so they run in the picture
// program (LayoutCommands.cpp).

#include <filesystem>
#include <optional>
#include <string>

#include "CliCommands.h"
#include "PictureCommandForms.h"
#include "PictureProgram.h"
#include "PnmlWriter.h"
#include "editor/NetLoader.h"
#include "net/NetFile.h"
#include "net/WorkFileNames.h"

namespace zandorim::cli {

namespace {

// The command's NET file, its net and the name of the picture file beside it.
struct NetFiles {
  std::string File;
  std::unique_ptr<NetStructure> Net;
  std::string PictureFile;
};

Result<NetFiles> ReadNetFiles(const CliArguments& a) {
  Result<std::unique_ptr<NetStructure>> net = ReadNetForCommand(a.Operand(0));
  if (!net) return net.Error();
  return NetFiles{a.Operand(0), std::move(net).Value(), PictureFileName(a.Operand(0))};
}

Result<> Export(const CliArguments& a, CliPrinter& out) {
  const Result<NetFiles> in = ReadNetFiles(a);
  if (!in) return in.Error();
  const auto& [file, net, pictureFile] = *in;
  const std::string output = a.Text("-o").value_or(DerivedFileName(file, "pnml"));
  if (const Result<> checked = CheckOutputs({output}, {file, pictureFile}); !checked)
    return NothingWritten(checked.Error());
  std::optional<TPointArray> picture;
  if (std::filesystem::exists(pictureFile)) {
    // The picture as the pair's: one not written with the NET file is refused, as Open refuses it.
    Result<LoadedNet> read = NetLoader(file);
    if (!read) return FileFailure(pictureFile, LoadResultMessage(LoadResult::BadPicture).Text, read.Error());
    picture = std::move(*read->Elements);
  } else {
    out.Warn("no picture file " + pictureFile + "; the PNML has no graphics");
  }
  const PnmlExport exported =
      FormatPnml(*net, picture ? &*picture : nullptr, std::filesystem::path(file).stem().string());
  for (const std::string& warning : exported.Warnings) out.Warn(warning);
  if (const Result<> written = ReplaceFile(output, exported.Text); !written) return NothingWritten(written.Error());
  out.Text("wrote " + output + "\n");
  return {};
}

}  // namespace

std::vector<CliCommand> ExchangeCommands() {
  return {
      InPictureProgram(ImportForm()),
      {"export", "write the net and its picture as PNML", {"FILE.net"},
       {CliText("-o", "OUT.pnml", "the PNML file; default: FILE.pnml")}, Export},
      InPictureProgram(PictureForm()),
  };
}

}  // namespace zandorim::cli
