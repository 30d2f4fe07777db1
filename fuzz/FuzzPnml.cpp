// Fuzz target: the PNML reader as import uses it. A document is either refused, saying why,
// or gives a consistent net that goes the whole way round: through the NET file text, through
// the picture file, and through export and import again, the same net each time.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "NetConsistency.h"
#include "PnmlPicture.h"
#include "PnmlReader.h"
#include "PnmlWriter.h"
#include "editor/PictureFile.h"
#include "net/NetFile.h"

namespace {

// Pictures are made for nets up to this size only: their layout takes time that grows with
// the square of the vertices, and every input has to stay fast.
constexpr int MostPictureVertices = 200;

// A layout engine without Graphviz: the vertices on a grid, ten to a row.
class GridLayout : public LayoutEngine {
 public:
  std::optional<std::vector<DrawingPoint>> Layout(const LayoutGraph& graph) const override {
    std::vector<DrawingPoint> points;
    for (int v = 0; v < graph.VertexCount(); ++v) points.push_back({100.0 * (v % 10), 100.0 * (v / 10)});
    return points;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const PnmlImport import = ReadPnml(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!import.Net) {
    FuzzCheck(!import.Errors.empty(), "a refused document says why");
    return 0;
  }
  const NetStructure& net = *import.Net;
  const std::string broken = NetInconsistency(net);
  FuzzCheck(broken.empty(), broken);
  FuzzCheck(import.Places.size() == size_t(net.PlaceCount) && import.Transitions.size() == size_t(net.TransitionCount),
            "every place and transition has its vertex");

  const std::string written = FormatNetText(net);
  const std::unique_ptr<NetStructure> again = ParseNetText(written);
  FuzzCheck(again && FormatNetText(*again) == written, "the NET file reads back the same");

  std::optional<ImportedPicture> drawn;
  if (net.PlaceCount + net.TransitionCount <= MostPictureVertices) {
    const GridLayout grid;
    const LayoutEngine* const engines[] = {&grid};
    drawn = PictureOfImport(import, engines);
    FuzzCheck(drawn.has_value(), "a net laid out on a grid has a picture");
    FuzzCheck(drawn->Elements.size() <= MaxPictureElements, "a small net's picture fits a picture file");
    const std::optional<TPointArray> read = ParsePicture(EncodePicture(drawn->Elements));
    FuzzCheck(read && *read == drawn->Elements, "the picture file reads back the same");
  }

  const PnmlExport exported = FormatPnml(net, drawn ? &drawn->Elements : nullptr, "fuzz");
  const PnmlImport back = ReadPnml(exported.Text);
  FuzzCheck(back.Net && FormatNetText(*back.Net) == written, "the exported net imports back the same");
  return 0;
}
