/*
 * Turns a PNML file into a net with its picture, or into one failure text fit for a message box:
 * the file is read, its faults are shortened if it is refused, and a picture is obtained and
 * measured before both are handed over.
 */
#include "PnmlOpen.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "GraphvizLayout.h"
#include "PnmlPicture.h"
#include "PnmlReader.h"
#include "editor/PictureFile.h"

namespace zandorim {

namespace {
// The faults shown of a refused file; a long list ends with how many more there are.
constexpr size_t ShownFaults = 5;

// Seven parts give five lines and "and 2 more". Without parts the failure's own text stands in, so
// there is a final newline for pop_back to remove.
Failure Refusal(const Failure& read) {
  std::string text;
  for (size_t i = 0; i < read.Parts.size() && i < ShownFaults; ++i) text += read.Parts[i].Text() + "\n";
  if (read.Parts.size() > ShownFaults) text += "and " + std::to_string(read.Parts.size() - ShownFaults) + " more\n";
  if (text.empty()) text = read.Text() + "\n";
  text.pop_back();
  return Failure{read.Code, text};
}
}  // namespace

bool IsPnmlFile(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  // std::tolower accepts only unsigned char values and EOF, and a plain char may be negative.
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
  return extension == ".pnml";
}

Result<ImportedNet> ImportPnmlForEditor(const std::string& pnmlFile) {
  Result<PnmlImport> read = ReadPnmlFile(pnmlFile);
  if (!read) return Refusal(read.Error());
  PnmlImport& import = *read;
  const GraphvizEngines engines;
  std::optional<ImportedPicture> picture =
      PictureOfImport(import, engines.For(import.Net->PlaceCount + import.Net->TransitionCount));
  if (!picture) return Failed(ResultCode::NotSupported, "the net could not be laid out");
  if (picture->Elements.size() > MaxPictureElements)
    return Failed(ResultCode::Limit, "the net has more elements than a picture file holds");
  // The net is moved out last, since PictureOfImport works on the whole import.
  return ImportedNet{std::move(import.Net), std::make_unique<TPointArray>(std::move(picture->Elements))};
}

}  // namespace zandorim
