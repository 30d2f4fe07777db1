#pragma once
// The net as a TikZ picture for a LaTeX document (\usepackage{tikz}, no libraries): one node
// per place and transition where the picture has it (a pixel is 0.02 cm, y downwards as on
// the screen), the marking inside each place (ω as $\omega$, 0 as nothing), names beside
// the vertices as the editor writes them, and one arrow per arc with its weight when above
// one; arcs that join two vertices both ways bend apart.

#include <string>

#include "editor/TPoint.h"
#include "net/NetStructure.h"

namespace zandorim {

std::string WriteNetTikz(const NetStructure& net, const TPointArray* picture);

}  // namespace zandorim
