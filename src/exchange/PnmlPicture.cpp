#include "PnmlPicture.h"

#include "NetPicture.h"

namespace zandorim {

std::optional<ImportedPicture> PictureOfImport(const PnmlImport& import, std::span<const LayoutEngine* const> engines) {
  ImportedPicture picture;
  std::optional<FittedCentres> drawn;
  if (import.HasPositions()) {
    std::vector<DrawingPoint> drawing;
    for (const auto* vertices : {&import.Places, &import.Transitions})
      for (const PnmlVertex& v : *vertices) drawing.push_back({v.Position->X, v.Position->Y});
    drawn = FitDrawing(drawing, import.PictureCoordinates);
    if (!drawn)
      picture.Notes.push_back(
          "the file's graphics put vertices on one another or too far apart; the net is laid out anew");
    else if (!drawn->FitsPicture)
      picture.Notes.push_back(
          "the file's graphics, scaled to the editor's spacing, do not fit the 2500 x 2500 "
          "picture; the net is laid out anew");
  } else if (import.Net->PlaceCount + import.Net->TransitionCount > 0) {
    picture.Notes.push_back("the file has no position for every vertex; the net is laid out automatically");
  }
  if (drawn && drawn->FitsPicture && !import.PictureCoordinates) {
    // Other tools draw arcs with bends; drawn straight, some would run through vertices.
    // The drawing is someone's work: clearing a line must not make lines cross that did not.
    ClearLines(drawn->Centres, LayoutGraphOf(*import.Net), NewCrossings::Refused);
    MoveToMargin(drawn->Centres);
    drawn->FitsPicture = FitsPicture(drawn->Centres);
  }
  if (drawn && drawn->FitsPicture) {
    // PNML has no notation for a transition's turn: this system's own files keep theirs.
    std::vector<int16_t> angles;
    for (const PnmlVertex& t : import.Transitions) angles.push_back(t.Angle);
    if (!import.PictureCoordinates) angles = FlowAngles(*import.Net, drawn->Centres);
    picture.Elements = BuildPicture(*import.Net, drawn->Centres, angles);
    picture.FromGraphics = true;
    return picture;
  }
  const std::optional<FittedCentres> laid = AutomaticLayout(*import.Net, engines);
  if (!laid) return std::nullopt;
  if (!laid->FitsPicture)
    picture.Notes.push_back("the net is too large for the 2500 x 2500 picture; some vertices lie beyond it");
  picture.Elements = BuildPicture(*import.Net, laid->Centres, FlowAngles(*import.Net, laid->Centres));
  return picture;
}

}  // namespace zandorim
