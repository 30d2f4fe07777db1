/*
 * Replays each node of an index from its resolved parent in a single pass, holding the open
 * markings of two levels and not the whole tree.
 */
#include "ParentsByFiring.h"

#include <unordered_map>

namespace zandorim {

ParentCheck CheckParentsByFiring(const GraphIndex& index, const NetStructure& net) {
  ParentCheck check;
  std::unordered_map<int64_t, PlaceMarking> before, now;  // the open nodes of two levels by number
  int level = 0;
  index.ScanRecords(0, [&](uint64_t i, GraphRecord record) {
    const GraphNodeFields node = index.Node(i);
    if (node.Level != level) {
      // Relies on records coming level by level: the level just finished becomes the one parents
      // are looked up in.
      before.swap(now);
      now.clear();
      level = node.Level;
    }
    PlaceMarking marking{};
    for (int k = 1; k <= net.PlaceCount; ++k) marking[size_t(k)] = record.Slot(k);
    if (node.Condition == 0 || node.Condition == 3) now[node.Number] = marking;
    ++check.Nodes;
    if (level == 1) return true;
    const auto parent = before.find(node.Ancestor);
    PlaceMarking fired = parent == before.end() ? PlaceMarking{} : parent->second;
    if (node.Transition != 0) net.Fire(fired, node.Transition);
    // A parent missing from the open nodes is wrong whatever the marking; the count is still 0
    // only at the first.
    if ((parent == before.end() || fired != marking) && check.Wrong++ == 0) check.FirstWrong = i;
    if (node.Ancestor > INT16_MAX) ++check.PastSixteenBits;
    return true;
  });
  return check;
}

}  // namespace zandorim
