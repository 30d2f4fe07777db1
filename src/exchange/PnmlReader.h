#pragma once
// PNML import: a place/transition net of the PNML 2009 ptnet grammar (and the variants common
// editors write) read into a NetStructure.
//
// Places and transitions are numbered in document order, pages flattened in order; reference
// places and transitions stand for the node they refer to. An arc of weight k becomes k
// repeated names in its transition's list, in document order of the arcs. Graphics positions
// are kept per vertex; tool-specific elements of other tools are ignored. Zandorim's own
// tool-specific element carries what PNML has no notation for:
//   <toolspecific tool="Zandorim" version="1.0"> <omega/> </toolspecific>        in a place
//   <toolspecific tool="Zandorim" version="1.0"> <angle>45</angle> </toolspecific> in a transition
//   <toolspecific tool="Zandorim" version="1.0"> <picture/> </toolspecific>      in the net: the
//       positions are the picture's own coordinates, to be kept as they are
// The places' unit structure, the element <toolspecific tool="nupn">, is judged by the NUPN
// definition (NupnStructure.h): NestedUnits when it is declared for a safe net and properly
// nested.
//
// The XML is parsed without document type processing: no external entity, DTD or other file
// is ever loaded, and no entity other than the five predefined ones and character references
// is expanded.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PictureGeometry.h"
#include "base/Result.h"
#include "colored/UnfoldingMap.h"
#include "net/NetStructure.h"

namespace zandorim {

inline constexpr std::string_view ZandorimToolName = "Zandorim";
inline constexpr std::string_view UnitsToolName = "nupn";
// The most arc names (an arc of weight k is k names) a net read from PNML holds.
inline constexpr long long MaxPnmlArcNames = 1'000'000;

// One place or transition of the file, in NET order: Places[i] is p{i+1}.
struct PnmlVertex {
  std::string Id;
  std::string Name;  // the <name> text, empty when there is none
  std::optional<DrawingPoint> Position;
  int16_t Angle = 0;  // transitions: the drawing angle Zandorim stored, else 0
};

struct PnmlImport {
  std::unique_ptr<NetStructure> Net;
  std::vector<PnmlVertex> Places;
  std::vector<PnmlVertex> Transitions;
  std::vector<std::string> Warnings;  // what was read differently from what the file says
  bool PictureCoordinates = false;    // the positions came from a picture of this system
  bool NestedUnits = false;           // the net carries a proper structure of nested units
  // A symmetric net: the net is its unfolding (colored/ColouredImport.h), and this says what
  // each coloured place and transition became.
  std::shared_ptr<const zandorim::UnfoldingMap> Unfolded;

  // Every vertex has a graphics position.
  bool HasPositions() const;
};

// The net of a PNML document, or why it was refused: one failure for all the document's faults,
// their texts joined by "; " and each in Parts, with the line where known. It is Damaged when
// the document is no sound PNML (or the file cannot be read), NotSupported when it holds what a
// net of this system cannot. A symmetric net is read and unfolded (colored/ColouredImport.h).
// The capacity says how many places and transitions the net may have: those of the editor
// and its NET file, or, for a net read only to be analysed, MaxAnalysedNodes.
Result<PnmlImport> ReadPnml(std::string_view text, NetCapacity capacity = NetCapacity::Editor);
// The same for a file; an unreadable file is a fault of its own, and a refusal's message starts
// with the file's name ("m.pnml: line 3: ...").
Result<PnmlImport> ReadPnmlFile(const std::string& path, NetCapacity capacity = NetCapacity::Editor);

}  // namespace zandorim
