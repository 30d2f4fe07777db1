#include "AutomaticPicture.h"

#include <string>

#include "GraphvizLayout.h"
#include "NetPicture.h"
#include "editor/PictureFile.h"

namespace zandorim {

namespace {

Failure TooLarge(size_t elements) {
  return Failed(ResultCode::Limit, "the picture would have " + std::to_string(elements) +
                                       " elements; a picture file holds at most " + std::to_string(MaxPictureElements));
}

}  // namespace

Result<AutomaticPicture> LayOutPicture(const NetStructure& net) {
  if (const size_t elements = PictureElementCount(net); elements > MaxPictureElements) return TooLarge(elements);
  const std::optional<FittedCentres> laid =
      AutomaticLayout(net, GraphvizEngines().For(net.PlaceCount + net.TransitionCount));
  if (!laid) return Failed(ResultCode::Damaged, "the automatic layout failed");
  AutomaticPicture picture{BuildPicture(net, laid->Centres, FlowAngles(net, laid->Centres)), laid->FitsPicture};
  if (picture.Elements.size() > MaxPictureElements) return TooLarge(picture.Elements.size());
  return picture;
}

}  // namespace zandorim
