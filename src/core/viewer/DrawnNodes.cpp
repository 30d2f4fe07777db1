#include "viewer/DrawnNodes.h"

#include "viewer/GraphPicture.h"

namespace zandorim {

namespace {
constexpr int NumberCount = DrawnNodes::LastNumber - DrawnNodes::FirstNumber + 1;
constexpr int LevelCount = DrawnNodes::LastLevel - DrawnNodes::FirstLevel + 1;

// The square's centre nearest to p along one axis of spacing `step`, or -1 when p lies
// between two squares. For p >= 0 the candidate is the one whose square starts at or before p.
long long SquareAt(long long p, int step) {
  const long long k = (p + NodeRadius) / step;
  return p <= k * step + NodeRadius ? k : -1;
}
}  // namespace

DrawnNodes::DrawnNodes() : cells_(LevelCount * NumberCount, -1) {}

bool DrawnNodes::CanBeHit(int level, int number) {
  return level >= FirstLevel && level <= LastLevel && number >= FirstNumber && number <= LastNumber;
}

int DrawnNodes::CellOf(int level, int number) {
  return (level - FirstLevel) * NumberCount + (number - FirstNumber);
}

bool DrawnNodes::Add(const DrawnNode& node) {
  if (!CanBeHit(node.Level, node.Number)) return false;
  int32_t& cell = cells_[CellOf(node.Level, node.Number)];
  if (cell < 0) {
    cell = static_cast<int32_t>(nodes_.size());
    nodes_.push_back(node);
  } else {
    nodes_[cell] = node;
  }
  return true;
}

const DrawnNode* DrawnNodes::Hit(long long px, long long py) const {
  if (!InGraphPicture(px, py)) return nullptr;
  const long long number = SquareAt(px, NodeColumnWidth);
  const long long level = SquareAt(py, NodeLevelHeight);
  if (number < 0 || level < 0 || !CanBeHit(static_cast<int>(level), static_cast<int>(number)))
    return nullptr;
  const int32_t cell = cells_[CellOf(static_cast<int>(level), static_cast<int>(number))];
  return cell < 0 ? nullptr : &nodes_[cell];
}

}  // namespace zandorim
