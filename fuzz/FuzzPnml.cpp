// Fuzz target: the PNML reader as import uses it. A document is either refused, saying why,
// or gives a consistent net that goes the whole way round: through the NET file text, through
// the picture file, and through export and import again, the same net each time.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "GridLayout.h"
#include "NetConsistency.h"
#include "NetPicture.h"
#include "PnmlPicture.h"
#include "PnmlReader.h"
#include "PnmlWriter.h"
#include "colored/ColouredImport.h"
#include "editor/PictureFile.h"
#include "net/NetFile.h"

namespace zandorim {

namespace {

// The import's own picture (graphics or a layout, straightened) is made for nets up to this
// size: straightening takes time that grows fast with the vertices, and every input has to
// stay fast. Larger nets get their vertices on a grid, as drawn, for the rest of the way.
constexpr int MostStraightenedVertices = 24;

// A coloured net is unfolded within limits that keep every input fast as well; what grows past
// them is refused as any PNML document is.
constexpr UnfoldingLimits FuzzUnfolding{2'000, 2'000, 50'000, 200'000};

Result<PnmlImport> Read(std::string_view text) {
  if (std::optional<Result<PnmlImport>> coloured = ImportColouredPnml(text, FuzzUnfolding)) return std::move(*coloured);
  return ReadPnml(text);
}

TPointArray GridPicture(const NetStructure& net) {
  VertexCentres centres;
  for (int v = 0; v < net.PlaceCount + net.TransitionCount; ++v)
    centres.push_back({PictureMargin + 60 * (v % 40), PictureMargin + 60 * (v / 40)});
  return BuildPicture(net, centres);
}

// The net as weights: places, markings, and per transition its input and output places in
// name order. Export writes each place of a list once with its weight, so an import of the
// export may list a place's arcs together where the file had them apart.
std::string Weights(const NetStructure& net) {
  std::string text = std::to_string(net.PlaceCount) + " " + std::to_string(net.TransitionCount);
  for (int i = 1; i <= net.PlaceCount; ++i) text += " " + std::to_string(net.Places[size_t(i) - 1].Value);
  for (int t = 1; t <= net.TransitionCount; ++t) {
    for (const NetList* list : {&net.Inputs[size_t(t)], &net.Outputs[size_t(t)]}) {
      std::vector<std::string> names;
      for (const NetNode& arc : *list) names.push_back(arc.Name);
      std::sort(names.begin(), names.end());
      for (const std::string& name : names) text += " " + name;
      text += " |";
    }
  }
  return text;
}

}  // namespace

}  // namespace zandorim

using namespace zandorim;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Result<PnmlImport> read = Read(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read) {
    FuzzCheck(!read.Error().Parts.empty() && !read.Error().Message.empty(), "a refused document says why");
    return 0;
  }
  const PnmlImport& import = *read;
  FuzzCheck(import.Net != nullptr, "an imported document has its net");
  const NetStructure& net = *import.Net;
  const std::string broken = NetInconsistency(net);
  FuzzCheck(broken.empty(), broken);
  FuzzCheck(import.Places.size() == size_t(net.PlaceCount) && import.Transitions.size() == size_t(net.TransitionCount),
            "every place and transition has its vertex");

  const std::string written = FormatNetText(net);
  const std::unique_ptr<NetStructure> again = ParseNetText(written).ValueOr(nullptr);
  FuzzCheck(again && FormatNetText(*again) == written, "the NET file reads back the same");

  TPointArray picture;
  if (net.PlaceCount + net.TransitionCount <= MostStraightenedVertices) {
    const GridLayout grid;
    const LayoutEngine* const engines[] = {&grid};
    std::optional<ImportedPicture> drawn = PictureOfImport(import, engines);
    FuzzCheck(drawn.has_value(), "a net laid out on a grid has a picture");
    picture = std::move(drawn->Elements);
  } else {
    picture = GridPicture(net);
  }
  if (picture.size() <= MaxPictureElements) {  // more cannot be written; import says so
    const Result<TPointArray> read = ParsePicture(EncodePicture(picture));
    FuzzCheck(read && *read == picture, "the picture file reads back the same");
  }

  const PnmlExport exported = FormatPnml(net, &picture, "fuzz");
  const Result<PnmlImport> back = ReadPnml(exported.Text);
  FuzzCheck(back && Weights(*back->Net) == Weights(net), "the exported net imports back the same");
  return 0;
}
