#pragma once
// The viewer's picture zoomed out: the layout of the graph at a scale below normal size, drawn
// into the view's pixels (view point = picture point × scale), and the node under a view point.
//
// A node is centred at (⌊Number × 45 × X⌋, ⌊Level × 70 × Y⌋). Where nodes of a level lie at
// least 4 pixels apart they are drawn node by node: a mark of side ⌊16 × min(X, Y)⌋ (at least 3,
// and a pixel less than the distance to the next node or level), filled by condition; a mark
// of 6 pixels or more is a circle in the colours of normal size with a black frame of one
// pixel, a smaller one a square in the stronger colours of the small marks (dark grey ANCESTOR,
// dark green EXIST, blue HANGS, red UNBOUND, black any other code). Each node's line, grey,
// runs from the top of its mark to the bottom of its parent's, unless it is flatter than 1 in
// 32 (such lines would cross the pane by the ten thousand and grey it over), and its label
// "t" + Transition is drawn just right of the line's middle where it touches neither another
// label nor a mark. Where levels come closer than their marks (a very deep tree fitted), lines
// have no rows and are not drawn, and a level whose marks the next level covers on the same
// rows is left to it.
// Where nodes lie closer than 4 pixels, every level of more than one node (its numbers its
// positions) is a band ⌊70 × Y / 2⌋ pixels thick (1 to 16): each pixel column holds the nodes
// centred in it, and is split from top to bottom into ANCESTOR, EXIST, HANGS, UNBOUND and
// other, in proportion to their shares of the column; a condition present in a column keeps at
// least one pixel where the band has room for it. A column between two centres shows the two
// nodes it lies between, so that a band has no gaps. A lone node stays a mark.
// A band is drawn column by column, never node by node.

#include <cstdint>
#include <optional>
#include <utility>

#include "draw/Painter.h"
#include "viewer/GraphIndex.h"
#include "viewer/GraphScale.h"

namespace zandorim {

// Where the parts of the zoomed-out picture lie.
struct ScaledLayout {
  explicit ScaledLayout(GraphScale scale);

  int64_t CentreX(int64_t number) const;
  int64_t CentreY(int64_t level) const;
  // The first rows of a level's marks and of its band.
  int64_t MarkTop(int64_t level) const { return CentreY(level) - Mark / 2; }
  int64_t BandTop(int64_t level) const { return CentreY(level) - BandHeight / 2; }
  // Whether the level is drawn as a band: its nodes lie too close, it has more than one, and
  // its numbers are its positions (a damaged file's level is drawn node by node).
  bool AsBand(const GraphLevel& level) const { return Bands && level.Count > 1 && level.Ordered; }
  // The least number whose centre lies in the pixel column or right of it.
  int64_t FirstNumberIn(int64_t column) const;
  // The numbers a band's pixel column shows: those centred in it, or where none is, the two
  // neighbours it lies between.
  std::pair<int64_t, int64_t> NumbersOfColumn(int64_t column) const;

  GraphScale Scale;
  double PitchX = 0;  // pixels from one node to the next of its level
  double PitchY = 0;  // pixels from one level to the next
  bool Bands = false;   // nodes closer than 4 pixels
  int Mark = 1;         // side of a node's mark
  int BandHeight = 1;
};

// The widest a label "t" + Transition is drawn, in pixels a character.
inline constexpr int LabelCharWidth = 10;

// Draws the part of the zoomed-out picture in the area (view pixels, right and bottom
// excluded). The scale must not enlarge.
void DrawGraphAtScale(Painter& painter, const GraphIndex& index, GraphScale scale, PictureBox area);

// The node under the view point at the scale: at a scale that enlarges, the node whose 17 × 17
// square holds the picture pixel shown there; zoomed out, the node whose mark (grown to at
// least 5 × 5 pixels) holds the point, or in a band the middle node of the point's column.
std::optional<uint64_t> HitAtScale(const GraphIndex& index, GraphScale scale, int64_t viewX, int64_t viewY);

}  // namespace zandorim
