// The commands that exchange nets with other tools: PNML import and export, and the picture
// of a NET file that has none.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "CliCommands.h"
#include "GraphvizLayout.h"
#include "NetPicture.h"
#include "PnmlPicture.h"
#include "PnmlReader.h"
#include "PnmlWriter.h"
#include "editor/PictureFile.h"
#include "net/NetFile.h"
#include "net/NetLoader.h"
#include "net/WorkFileNames.h"

namespace {

// Refusals beyond this many are summed up in one line.
constexpr size_t ShownErrors = 20;

struct FileArguments {
  std::string File;
  std::string Output;  // empty when not given
  bool Force = false;
};

// FILE [-o OUT] [--force], as far as the command allows them.
std::optional<FileArguments> ParseArguments(CliArguments args, const char* usage, bool output, bool force) {
  FileArguments parsed;
  for (size_t i = 0; i < args.size(); ++i) {
    if (output && args[i] == "-o" && i + 1 < args.size() && parsed.Output.empty()) {
      parsed.Output = args[++i];
    } else if (force && args[i] == "--force") {
      parsed.Force = true;
    } else if (parsed.File.empty() && !args[i].starts_with("-")) {
      parsed.File = args[i];
    } else {
      parsed.File.clear();
      break;
    }
  }
  if (!parsed.File.empty()) return parsed;
  std::fprintf(stderr, "usage: zandorim-cli %s\n", usage);
  return std::nullopt;
}

void Warn(const std::string& message) { std::fprintf(stderr, "warning: %s\n", message.c_str()); }

int Fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return 1;
}

std::string TooLargeForPicture(size_t elements) {
  return "the picture would have " + std::to_string(elements) + " elements; a picture file holds at most " +
         std::to_string(MaxPictureElements) + "; nothing was written";
}

std::string Padded(const std::string& text, size_t width) {
  return text + std::string(width - std::min(width, text.size()), ' ');
}

// The NET names against the file's ids and names, in aligned columns.
void PrintNameTable(const PnmlImport& import) {
  size_t idWidth = 7;
  for (const auto* vertices : {&import.Places, &import.Transitions})
    for (const PnmlVertex& v : *vertices) idWidth = std::max(idWidth, v.Id.size());
  std::printf("%s  %s  %s\n", Padded("net", 5).c_str(), Padded("PNML id", idWidth).c_str(), "PNML name");
  for (const bool places : {true, false}) {
    const std::vector<PnmlVertex>& vertices = places ? import.Places : import.Transitions;
    for (size_t i = 0; i < vertices.size(); ++i) {
      const std::string name = places ? PlaceName(int(i) + 1) : TransitionName(int(i) + 1);
      std::string line = Padded(name, 5) + "  " + Padded(vertices[i].Id, idWidth) + "  " + vertices[i].Name;
      line.erase(line.find_last_not_of(' ') + 1);
      std::printf("%s\n", line.c_str());
    }
  }
}

}  // namespace

int ImportCommand(CliArguments args) {
  const std::optional<FileArguments> a = ParseArguments(args, "import FILE.pnml [-o OUT.net]", true, false);
  if (!a) return 2;
  const std::string netFile = a->Output.empty() ? DerivedFileName(a->File, "net") : a->Output;
  const std::string pictureFile = PictureFileName(netFile);
  if (const FileResult checked = CheckOutputs({netFile, pictureFile}, {a->File}); !checked)
    return Fail(checked.Message() + "; nothing was written");
  const PnmlImport import = ReadPnmlFile(a->File);
  if (!import.Net) {
    for (size_t i = 0; i < import.Errors.size() && i < ShownErrors; ++i)
      std::fprintf(stderr, "%s: %s\n", a->File.c_str(), import.Errors[i].c_str());
    if (import.Errors.size() > ShownErrors)
      std::fprintf(stderr, "%s: and %zu more\n", a->File.c_str(), import.Errors.size() - ShownErrors);
    return Fail(a->File + ": not imported; nothing was written");
  }
  for (const std::string& warning : import.Warnings) Warn(warning);
  const std::optional<ImportedPicture> picture =
      PictureOfImport(import, GraphvizEngines().For(import.Net->PlaceCount + import.Net->TransitionCount));
  if (!picture) return Fail("the automatic layout failed; nothing was written");
  for (const std::string& note : picture->Notes) Warn(note);
  if (picture->Elements.size() > MaxPictureElements)
    return Fail(TooLargeForPicture(picture->Elements.size()));
  if (const FileResult written = WriteNetAndPicture(netFile, *import.Net, pictureFile, picture->Elements); !written)
    return Fail(written.Message() + "; nothing was written");
  PrintNameTable(import);
  std::printf("wrote %s and %s (%s)\n", netFile.c_str(), pictureFile.c_str(),
              picture->FromGraphics ? "picture from the file's graphics" : "picture laid out automatically");
  return 0;
}

int ExportCommand(CliArguments args) {
  const std::optional<FileArguments> a = ParseArguments(args, "export FILE.net [-o OUT.pnml]", true, false);
  if (!a) return 2;
  const std::unique_ptr<NetStructure> net = ReadNetFile(a->File);
  if (!net) return Fail(a->File + ": " + NetFileComplaint(a->File));
  const std::string pictureFile = PictureFileName(a->File);
  const std::string output = a->Output.empty() ? DerivedFileName(a->File, "pnml") : a->Output;
  if (const FileResult checked = CheckOutputs({output}, {a->File, pictureFile}); !checked)
    return Fail(checked.Message() + "; nothing was written");
  std::optional<TPointArray> picture;
  if (std::filesystem::exists(pictureFile)) {
    picture = ReadPictureFile(pictureFile);
    if (!picture) return Fail(pictureFile + ": " + LoadResultMessage(LoadResult::BadPicture).Text);
  } else {
    Warn("no picture file " + pictureFile + "; the PNML has no graphics");
  }
  const PnmlExport exported =
      FormatPnml(*net, picture ? &*picture : nullptr, std::filesystem::path(a->File).stem().string());
  for (const std::string& warning : exported.Warnings) Warn(warning);
  if (const FileResult written = ReplaceFile(output, exported.Text); !written) return Fail(written.Message());
  std::printf("wrote %s\n", output.c_str());
  return 0;
}

int PictureCommand(CliArguments args) {
  const std::optional<FileArguments> a = ParseArguments(args, "picture FILE.net [--force]", false, true);
  if (!a) return 2;
  const std::unique_ptr<NetStructure> net = ReadNetFile(a->File);
  if (!net) return Fail(a->File + ": " + NetFileComplaint(a->File));
  const std::string pictureFile = PictureFileName(a->File);
  if (const FileResult checked = CheckOutputs({pictureFile}, {a->File}); !checked)
    return Fail(checked.Message() + "; nothing was written");
  if (!a->Force && std::filesystem::exists(pictureFile)) return Fail(pictureFile + " exists; --force replaces it");
  const std::optional<FittedCentres> laid =
      AutomaticLayout(*net, GraphvizEngines().For(net->PlaceCount + net->TransitionCount));
  if (!laid) return Fail("the automatic layout failed; nothing was written");
  if (!laid->FitsPicture) Warn("the net is too large for the 2500 x 2500 picture; some vertices lie beyond it");
  const TPointArray elements = BuildPicture(*net, laid->Centres, FlowAngles(*net, laid->Centres));
  if (elements.size() > MaxPictureElements) return Fail(TooLargeForPicture(elements.size()));
  if (const FileResult written = WritePictureFile(pictureFile, elements); !written) return Fail(written.Message());
  std::printf("wrote %s\n", pictureFile.c_str());
  return 0;
}
