/*
 * Queue operations on a deque of nodes: append at the tail, pop at the head, and move whole levels
 * to and from a graph file.
 */
#include "ReachLevel.h"

namespace zandorim {

int16_t LevelIsEmpty(const ReachLevel& level) { return level.empty() ? 1 : 0; }

void LevelAppend(ReachLevel& level, const ReachNode& node) { level.push_back(node); }

// Swapping with a temporary gives up the deque's storage too, which clear() need not do.
void LevelFree(ReachLevel& level) { ReachLevel().swap(level); }

void LevelPopFront(ReachLevel& level, ReachNode& buffer) {
  if (level.empty()) return;
  buffer = level.front();
  level.pop_front();
}

void LevelWrite(GraphFileWriter& file, const ReachLevel& level) {
  for (const ReachNode& node : level) file.Write(node);
}

void LevelRead(GraphFileReader& file, ReachLevel& level, int16_t L) {
  ReachNode node;
  while (const GraphRecord record = file.NextRecord()) {
    DecodeNode(record, node);
    if (node.Level != L) {
      file.Unread();
      return;
    }
    LevelAppend(level, node);
  }
}

}  // namespace zandorim
