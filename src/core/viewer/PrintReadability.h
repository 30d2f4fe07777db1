#pragma once
// Whether a printed reachability graph can be read: its nodes, 45 pixels apart at normal size,
// must lie at least MinReadablePitchMm apart on paper. Where fitting the graph onto one page
// squeezes them closer, the note for the print dialog names the widest level and the fewest
// pages across that show it readably, or says that none of the numbers offered does.

#include <string>

#include "viewer/GraphIndex.h"

namespace zandorim {

inline constexpr double MinReadablePitchMm = 6;

struct PrintPage {
  double Width = 0;  // in the printer's units
  double Height = 0;
  double UnitsPerMm = 1;
};

// Empty when the graph reads well fitted onto one page.
std::string WideLevelNote(const GraphIndex& index, const PrintPage& page, int maxPagesAcross);

}  // namespace zandorim
