#pragma once
// The picture of an imported PNML net: its own graphics where the file has them for every
// vertex and they fit the editor's picture once moved and scaled, an automatic layout
// otherwise. Graphics of other tools are straightened as automatic layouts are: vertices
// move off the lines of edges that would run through them.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "LayoutEngine.h"
#include "PnmlReader.h"
#include "editor/TPoint.h"

namespace zandorim {

struct ImportedPicture {
  TPointArray Elements;
  bool FromGraphics = false;
  std::vector<std::string> Notes;  // why the file's graphics were not used, or what does not fit
};

// The layout is the best of the engines' (see AutomaticLayout). Nothing when they all fail.
std::optional<ImportedPicture> PictureOfImport(const PnmlImport& import, std::span<const LayoutEngine* const> engines);

}  // namespace zandorim
