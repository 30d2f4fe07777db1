/*
 * Judges whether a printed graph can be read by comparing the gap between neighbouring nodes on
 * paper with a minimum, first for the one-page fit, then for growing numbers of pages across.
 */
#include "viewer/PrintReadability.h"

#include "draw/PageTiling.h"
#include "viewer/DrawnNode.h"
#include "viewer/WholeGraphPicture.h"

namespace zandorim {

std::string WideLevelNote(const GraphIndex& index, const PrintPage& page, int maxPagesAcross) {
  const GraphLevel* widest = nullptr;
  for (const GraphLevel& level : index.Levels())
    if (!widest || level.Count > widest->Count) widest = &level;
  if (!widest) return {};
  // What is printed is the tree's extent at the scale the whole picture is drawn at.
  const WholeGraphPicture picture = WholeGraphPictureOf(index.MaxNumber(), index.MaxLevel());
  const double width = double(TreeWidth(index.MaxNumber())) * picture.Scale.X;
  const double height = double(TreeHeight(index.MaxLevel())) * picture.Scale.Y;
  const double pitch = NodeColumnWidth * picture.Scale.X;
  // Both sides are in the printer's units: at 10 units per millimetre, neighbouring nodes must lie
  // at least 60 units apart.
  const auto readable = [&](int across) {
    return TilePages(width, height, page.Width, page.Height, across).Scale * pitch >= MinReadablePitchMm * page.UnitsPerMm;
  };
  // Zero stands for the fit onto one page, so the search below starts at 2 and its first success
  // is the fewest pages.
  if (readable(0)) return {};
  const std::string head = "Level " + std::to_string(widest->Level) + " holds " + std::to_string(widest->Count) +
                           " nodes, too many to read on one page: ";
  for (int across = 2; across <= maxPagesAcross; ++across)
    if (readable(across)) return head + "print it on " + std::to_string(across) + " pages across, or export it.";
  return head + "even " + std::to_string(maxPagesAcross) + " pages across are too few; export it to see every node.";
}

}  // namespace zandorim
