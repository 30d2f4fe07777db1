/*
 * Formats one node as lines of text in a single pass, taking everything from the node except the
 * number of places.
 */
#include "viewer/InspectNode.h"

namespace zandorim {

std::string InspectNodeText(const DrawnNode& node, int placeCount) {
  std::string text;
  text.reserve(64 + 7 * static_cast<size_t>(placeCount > 0 ? placeCount : 0));
  text += "Condition: ";
  text += node.ConditionName();
  text += "\r\nLevel " + std::to_string(node.Level);
  text += "   Transition " + std::to_string(node.Transition);
  text += "\r\nAncestor = " + std::to_string(node.Ancestor);
  text += "\r\n";
  for (int k = 1; k <= placeCount; ++k) {
    text += ' ';
    // The slot check comes first, so Marking is not indexed past its slots; a stored -1 prints as
    // w.
    if (k >= DrawnMarkingSlots)
      text += '?';
    else if (node.Marking[k] == -1)
      text += 'w';
    else
      text += std::to_string(node.Marking[k]);
  }
  text += "\r\nNumber in level = " + std::to_string(node.Number);
  return text;
}

}  // namespace zandorim
