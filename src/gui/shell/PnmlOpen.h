#pragma once
// Open of a PNML file: the net is imported as `zandorim-cli import` imports it (a symmetric net
// unfolded), with the file's own graphics as its picture or an automatic layout, and shown
// under the name of the NET file beside the PNML file. Nothing is written: the net counts as
// not saved, so that Save writes the NET and picture pair, and asks first where that pair
// exists already.

#include <memory>
#include <string>

#include "base/Result.h"
#include "editor/TPoint.h"
#include "net/NetStructure.h"

class QWidget;

namespace zandorim {

// Whether Open takes the file as PNML: its extension is ".pnml" in any letter case.
bool IsPnmlFile(const std::string& path);

struct ImportedNet {
  std::unique_ptr<NetStructure> Net;
  std::unique_ptr<TPointArray> Elements;
};

// The net and picture of the PNML file, or why there are none (each fault on a line).
Result<ImportedNet> ImportPnmlForEditor(const std::string& pnmlFile);

}  // namespace zandorim
