// The commands that lay nets out: PNML import, which writes the picture beside the NET file,
// and the picture of a NET file that has none. They run in the picture program, which loads
// Graphviz.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "AutomaticPicture.h"
#include "CliCommands.h"
#include "GraphvizLayout.h"
#include "NetPicture.h"
#include "PictureCommandForms.h"
#include "PnmlPicture.h"
#include "PnmlReader.h"
#include "base/PrintableText.h"
#include "editor/PictureFile.h"
#include "net/NetFile.h"
#include "net/WorkFileNames.h"

namespace zandorim::cli {

namespace {

// Refusals beyond this many are summed up in one line.
constexpr size_t ShownErrors = 20;

void Warn(CliPrinter& out, const std::vector<std::string>& warnings) {
  for (const std::string& warning : warnings) out.Warn(warning);
}

Failure TooLargeForPicture(size_t elements) {
  return Failed(ResultCode::Limit, Formatted("the picture would have %zu elements; a picture file holds at most %zu; "
                                             "nothing was written",
                                             elements, MaxPictureElements));
}

Result<> LayoutFailed() { return Failed(ResultCode::Damaged, "the automatic layout failed; nothing was written"); }

std::string Padded(const std::string& text, size_t width) {
  return text + std::string(width - std::min(width, text.size()), ' ');
}

// The widest the id column grows: a longer id is printed whole and pushes its name along,
// so that one long id does not pad every line of the table.
constexpr size_t MostIdWidth = 24;

// The NET names against the file's ids and names, in aligned columns; ids and names printed
// safely (PrintableText.h).
std::string NameTable(const PnmlImport& import) {
  size_t idWidth = 7;
  for (const auto* vertices : {&import.Places, &import.Transitions})
    for (const PnmlVertex& v : *vertices) idWidth = std::max(idWidth, std::min(MostIdWidth, Printable(v.Id).size()));
  std::string table = Padded("net", 5) + "  " + Padded("PNML id", idWidth) + "  PNML name\n";
  for (const bool places : {true, false}) {
    const std::vector<PnmlVertex>& vertices = places ? import.Places : import.Transitions;
    for (size_t i = 0; i < vertices.size(); ++i) {
      const std::string name = places ? PlaceName(int(i) + 1) : TransitionName(int(i) + 1);
      std::string line =
          Padded(name, 5) + "  " + Padded(Printable(vertices[i].Id), idWidth) + "  " + Printable(vertices[i].Name);
      line.erase(line.find_last_not_of(' ') + 1);
      table += line + "\n";
    }
  }
  return table;
}

Result<> Import(const CliArguments& a, CliPrinter& out) {
  const std::string& file = a.Operand(0);
  const std::string netFile = a.Text("-o").value_or(DerivedFileName(file, "net"));
  const std::string pictureFile = PictureFileName(netFile);
  if (const Result<> checked = CheckOutputs({netFile, pictureFile}, {file}); !checked)
    return NothingWritten(checked.Error());
  const Result<PnmlImport> read = ReadPnmlFile(file);
  if (!read) {
    // Each fault on a line of its own, rather than the refusal's one line.
    const std::vector<Failure>& faults = read.Error().Parts;
    std::string refusals;
    for (size_t i = 0; i < faults.size() && i < ShownErrors; ++i) refusals += file + ": " + faults[i].Text() + "\n";
    if (faults.size() > ShownErrors)
      refusals += Formatted("%s: and %zu more\n", file.c_str(), faults.size() - ShownErrors);
    return Failed(ResultCode::Damaged, refusals + file + ": not imported; nothing was written");
  }
  const PnmlImport& import = *read;
  Warn(out, import.Warnings);
  // Refused before the layout, which takes minutes for such nets.
  if (const size_t elements = PictureElementCount(*import.Net); elements > MaxPictureElements)
    return TooLargeForPicture(elements);
  const std::optional<ImportedPicture> picture =
      PictureOfImport(import, GraphvizEngines().For(import.Net->PlaceCount + import.Net->TransitionCount));
  if (!picture) return LayoutFailed();
  Warn(out, picture->Notes);
  if (picture->Elements.size() > MaxPictureElements) return TooLargeForPicture(picture->Elements.size());
  if (const Result<> written = WriteNetAndPicture(netFile, *import.Net, pictureFile, picture->Elements); !written)
    return NothingWritten(written.Error());
  out.Text(NameTable(import));
  out.Text("wrote " + netFile + " and " + pictureFile + " (" +
           (picture->FromGraphics ? "picture from the file's graphics" : "picture laid out automatically") + ")\n");
  return {};
}

Result<> Picture(const CliArguments& a, CliPrinter& out) {
  const std::string& file = a.Operand(0);
  const Result<std::unique_ptr<NetStructure>> net = ReadNetForCommand(file);
  if (!net) return net.Error();
  const std::string pictureFile = PictureFileName(file);
  if (const Result<> checked = CheckOutputs({pictureFile}, {file}); !checked) return NothingWritten(checked.Error());
  if (!a.Has("--force") && std::filesystem::exists(pictureFile))
    return Failed(ResultCode::WriteFailed, pictureFile + " exists; --force replaces it");
  const Result<AutomaticPicture> laid = LayOutPicture(**net);
  if (!laid) return Failed(laid.Code(), laid.Error().Message + "; nothing was written");
  if (!laid->FitsPicture) out.Warn("the net is too large for the 2500 x 2500 picture; some vertices lie beyond it");
  if (const Result<> written = WritePictureOfNet(file, pictureFile, laid->Elements); !written)
    return NothingWritten(written.Error());
  out.Text("wrote " + pictureFile + "\n");
  return {};
}

}  // namespace

std::vector<CliCommand> LayoutCommands() {
  CliCommand import = ImportForm(), picture = PictureForm();
  import.Run = Import;
  picture.Run = Picture;
  return {import, picture};
}

}  // namespace zandorim::cli
