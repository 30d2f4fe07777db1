#pragma once
// The text the viewer's node pane shows for a node of a test's graph of three places, built
// here independently of the program's own text.

#include <QString>

#include "reach/GraphFile.h"

namespace zandorim {

inline QString DescriptionOf(const ReachNode& node) {
  static const char* const names[] = {"ANCESTOR", "EXIST", "HANGS", "UNBOUND"};
  QString marking;
  for (int k = 1; k <= 3; ++k)
    marking += node.Marking[k] == -1 ? QStringLiteral(" w") : QStringLiteral(" %1").arg(node.Marking[k]);
  return QStringLiteral("Condition: %1\nLevel %2   Transition %3\nAncestor = %4\n%5\nNumber in level = %6")
      .arg(names[static_cast<int>(node.Condition)])
      .arg(node.Level)
      .arg(node.Transition)
      .arg(node.Ancestor)
      .arg(marking)
      .arg(node.Number);
}

}  // namespace zandorim
