#pragma once
// ColouredImport: a symmetric net's PNML imported as the place/transition net it unfolds to
// (colored/Unfolding.h), in the form of every PNML import: the unfolded places and transitions
// in order, each with its unfolded name as id and name, and the map from the coloured places
// and transitions to them, for the formulas that name the coloured ones. A net whose
// unfolding grows past the limits, or past what a net of this system holds, is refused
// (ResultCode::Limit) with the size it reached.

#include <optional>
#include <string_view>

#include "PnmlReader.h"
#include "colored/ColouredNet.h"
#include "colored/Unfolding.h"

namespace zandorim {

// The import, or nothing when the text is no PNML of a symmetric net.
std::optional<Result<PnmlImport>> ImportColouredPnml(std::string_view text, const UnfoldingLimits& limits = {},
                                                     NetCapacity capacity = NetCapacity::Editor);

// The coloured net of the text and its unfolding (its dead parts removed), before it is made
// a net of this system; nothing when the text is no PNML of a symmetric net.
struct ColouredUnfolding {
  ColouredNet Coloured;
  UnfoldedNet Unfolded;
};
std::optional<Result<ColouredUnfolding>> UnfoldColouredPnml(std::string_view text, const UnfoldingLimits& limits = {});

}  // namespace zandorim
