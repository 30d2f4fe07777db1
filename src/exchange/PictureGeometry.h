#pragma once
// What makes a picture read well in the editor, as numbers. The editor places no vertex
// within 40 pixels of another in both directions, nor nearer than 22 pixels to the picture's
// top and left edges; it draws an edge as a detour when its line passes within 15 pixels
// (in both directions) of a vertex that is not one of its ends. Pictures made here keep one
// pixel more than that from every line, so that no edge is ever drawn as a detour.

#include <cstdint>
#include <span>
#include <vector>

#include "draw/Painter.h"
#include "editor/TPoint.h"

namespace zandorim {

inline constexpr int VertexSpacing = 41;  // centres differ by at least this in x or in y
inline constexpr int PictureMargin = 22;  // smallest x and y of a vertex centre
inline constexpr int PictureSize = 2500;  // the editor's picture is this wide and high
inline constexpr int EdgeClearance = 16;  // a vertex this near a line in both directions is "on" it

// A point of a drawing in its own units (a PNML file's, a layout engine's), y growing
// downwards, before it is scaled and rounded into the picture.
struct DrawingPoint {
  double X = 0;
  double Y = 0;
};

// The smallest box distance max(|dx|, |dy|) between the point and the segment from a to b.
double BoxDistanceToSegment(PicturePoint p, PicturePoint a, PicturePoint b);

// Whether the segment from a to b passes so near p that the editor would draw a detour.
inline bool LinePassesNear(PicturePoint p, PicturePoint a, PicturePoint b) {
  return BoxDistanceToSegment(p, a, b) <= EdgeClearance;
}

// Whether two segments cross at a point inside both; segments sharing an end do not.
bool Cross(PicturePoint a, PicturePoint b, PicturePoint c, PicturePoint d);

// How far a picture is from reading well; all zero for a good one.
struct PictureFaults {
  int CrowdedPairs = 0;  // vertex pairs nearer than VertexSpacing in both directions
  int DetourEdges = 0;   // edges the editor draws as detours around a vertex in their way
  int OffPicture = 0;    // vertices nearer the top or left edge than PictureMargin, or
                         // beyond the picture's right or bottom edge
  bool operator==(const PictureFaults&) const = default;
};

PictureFaults FindPictureFaults(const TPointArray& elements);

}  // namespace zandorim
