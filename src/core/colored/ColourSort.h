#pragma once
// The colour sorts of a symmetric net. A colour of a sort is a number from 0 to Size - 1: the
// constants of an enumeration in the order they are declared, the integers of a range from its
// start, the one colour of dot, and a tuple of a product in mixed radix, its first component
// the most significant. A sort is known by its number in the net's ColourSorts.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Result.h"

namespace zandorim {

enum class SortKind : uint8_t { Dot, Enumeration, IntRange, Product };

struct ColourSort {
  std::string Name;
  SortKind Kind = SortKind::Dot;
  bool Cyclic = false;                 // enumerations: the successor of the last is the first
  std::vector<std::string> Constants;  // enumerations: the constants' names
  int64_t Start = 0, End = 0;          // integer ranges, both included
  std::vector<int> Components;         // products: the components' sort numbers
  uint64_t Size = 1;                   // the number of colours, set by ColourSorts::Add
};

class ColourSorts {
 public:
  // Sorts of more colours than this are refused: their places alone would not fit in memory.
  static constexpr uint64_t MostColours = uint64_t(1) << 32;

  // The sort's number; Limit when it has more than MostColours colours.
  Result<int> Add(ColourSort sort);
  const ColourSort& operator[](int sort) const { return sorts_[size_t(sort)]; }
  int Count() const { return int(sorts_.size()); }

  // Whether two sorts have the same colours: the same sort, two dots, two ranges of the same
  // bounds, or two products of such components. Two enumerations are the same only as one sort.
  bool Same(int a, int b) const;
  // Whether colours of the sort are in an order that lessthan and its kin compare.
  bool Ordered(int sort) const;

  // A product's colour as its components' colours, and back.
  std::vector<uint64_t> Split(int sort, uint64_t colour) const;
  uint64_t Join(int sort, const std::vector<uint64_t>& parts) const;
  // The colour `steps` places further on (back for negative steps), round the sort.
  uint64_t Shifted(int sort, uint64_t colour, int64_t steps) const;
  // The colour as a report names it: a constant's name, a number, components joined by "_";
  // empty for dot.
  std::string ColourName(int sort, uint64_t colour) const;

 private:
  std::vector<ColourSort> sorts_;
};

}  // namespace zandorim
