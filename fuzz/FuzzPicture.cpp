// Fuzz target: the picture file reader, and drawing and editing a picture that disagrees
// with its net.
// The bytes are either refused or give elements that encode back to the bytes read; every
// edit on those elements, made against a small net that the picture knows nothing of,
// keeps the net consistent.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzCheck.h"
#include "NetConsistency.h"
#include "draw/RecordingPainter.h"
#include "editor/GraphModel.h"
#include "editor/NetDrawing.h"
#include "editor/PictureFile.h"
#include "net/NetFile.h"

namespace zandorim {

namespace {

// Each element chooses one edit from its own fields; a cap keeps every input fast.
constexpr size_t MaxEdits = 64;

void Edit(GraphModel& model, size_t index) {
  const TPoint e = (*model.GraphElements)[index];
  const auto atCentre = [&](const TPoint& other) { return other.X1 == e.X1 && other.Y1 == e.Y1; };
  const auto endsAtCentre = [&](const TPoint& other) { return other.X2 == e.X1 && other.Y2 == e.Y1; };
  // The high byte of Number chooses the edit, so that its low byte can still name vertices.
  switch ((static_cast<uint16_t>(e.Number) >> 8) % 8) {
    case 0: model.SetMarking(index, static_cast<int16_t>(static_cast<uint16_t>(e.Value) % 11 - 1)); break;
    case 1: model.TurnTransition(index); break;
    case 2: model.MoveVertex(index, e.X2, e.Y2); break;
    case 3: model.AddEdge(KindPlaceToTransition, e.X1, e.Y1, e.X2, e.Y2); break;
    case 4: model.AddEdge(KindTransitionToPlace, e.X1, e.Y1, e.X2, e.Y2); break;
    case 5: model.AddVertex(e.X2, e.Y2, e.Kind); break;
    case 6: model.DeleteElements(atCentre); break;
    default: model.DeleteElements(endsAtCentre); break;
  }
}

// The editor's full redraw of the picture over the net.
void Draw(const GraphModel& model) {
  RecordingPainter painter;
  DrawingState state;
  RedrawAll(painter, state, *model.GraphElements, model.CurrentNet.get());
}

}  // namespace

}  // namespace zandorim

using namespace zandorim;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  Result<TPointArray> elements = ParsePicture(bytes);
  if (!elements) return 0;

  const std::vector<uint8_t> encoded = EncodePicture(*elements);
  FuzzCheck(encoded.size() <= size && std::equal(encoded.begin(), encoded.end(), data),
            "the elements encode back to the bytes read");

  GraphModel model;
  // Arc names that denote their places without being their names, as a NET file may hold.
  model.CurrentNet = ParseNetText("NET 3 2 1 0 0 p1 q1 | p2 | p2 | p1 p3| |").ValueOr(nullptr);
  model.GraphElements = std::make_unique<TPointArray>(std::move(*elements));
  model.NetExists = true;
  const NetStructure& net = *model.CurrentNet;
  Draw(model);
  for (size_t i = 0; i < MaxEdits && i < model.GraphElements->size(); ++i) {
    Edit(model, i);
    FuzzCheck(static_cast<size_t>(net.PlaceCount) == net.Places.size() &&
                  static_cast<size_t>(net.TransitionCount) == net.Transitions.size(),
              "the counts keep to the lists");
  }
  // The whole check once: it walks every arc list, which would slow each edit tenfold.
  const std::string broken = NetInconsistency(net);
  FuzzCheck(broken.empty(), broken);
  Draw(model);
  return 0;
}
