#pragma once
// The description of a node that the viewer's text pane shows while the pointer is over it:
//
//   Condition: EXIST\r\n
//   Level 3   Transition 2\r\n
//   Ancestor = 1\r\n
//    1 0 w\r\n                      one " " + count (or "w" for ω) per place of the net now
//   Number in level = 4              no line end
//
// The marking line follows the place count of the net at the moment it is written. Place
// 1000, which a GraphFile has no slot for, shows "?".

#include <string>

#include "viewer/DrawnNode.h"

namespace zandorim {

std::string InspectNodeText(const DrawnNode& node, int placeCount);

}  // namespace zandorim
