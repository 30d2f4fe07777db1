/*
 * Names node conditions and compares two markings place by place over slots 1 to P, leaving slot 0
 * unread.
 */
#include "reach/ReachNode.h"

namespace zandorim {

const char* ConditionLabel(NodeCondition condition) {
  switch (condition) {
    case NodeCondition::Ancestor: return "ANCESTOR";
    case NodeCondition::Exist: return "EXIST";
    case NodeCondition::Hangs: return "HANGS";
    case NodeCondition::Unbound: return "UNBOUND";
  }
  return "?";
}

int16_t SameMarking(int P, const int16_t* a, const int16_t* b) {
  for (int k = 1; k <= P; ++k) {
    if (a[k] != b[k]) return 0;
  }
  return 1;
}

int16_t Covers(int P, const int16_t* newer, const int16_t* older, uint8_t* greater) {
  int16_t covered = 1;
  for (int k = 1; k <= P; ++k) {
    // Omega in newer counts as greater even where older holds Omega too.
    if (newer[k] == Omega) {
      greater[k] = 1;
      continue;
    }
    greater[k] = newer[k] > older[k] ? 1 : 0;
    // The loop goes on after a smaller count so that greater is filled for every place: (2,0)
    // against (1,1) returns 0 with flags 1, 0.
    if (newer[k] < older[k]) covered = 0;
  }
  return covered;
}

}  // namespace zandorim
