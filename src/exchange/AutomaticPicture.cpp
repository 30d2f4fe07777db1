/*
 * Turns a net into picture elements: engines picked by its vertex count place the centres, the
 * flow angles are worked out from those centres, and both go into the built picture.
 */
#include "AutomaticPicture.h"

#include <string>

#include "GraphvizLayout.h"
#include "NetPicture.h"
#include "editor/PictureFile.h"

namespace zandorim {

Result<AutomaticPicture> LayOutPicture(const NetStructure& net) {
  const std::optional<FittedCentres> laid =
      AutomaticLayout(net, GraphvizEngines().For(net.PlaceCount + net.TransitionCount));
  if (!laid) return Failed(ResultCode::Damaged, "the automatic layout failed");
  AutomaticPicture picture{BuildPicture(net, laid->Centres, FlowAngles(net, laid->Centres)), laid->FitsPicture};
  // The element count is known only after building; exactly MaxPictureElements still passes.
  if (picture.Elements.size() > MaxPictureElements)
    return Failed(ResultCode::Limit, "the picture would have " + std::to_string(picture.Elements.size()) +
                                         " elements; a picture file holds at most " +
                                         std::to_string(MaxPictureElements));
  return picture;
}

}  // namespace zandorim
