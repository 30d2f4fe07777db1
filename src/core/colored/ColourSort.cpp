/*
 * Keeps a list of colour sorts and does the arithmetic on their colours, which are plain numbers
 * below a sort's Size. Add computes that Size and refuses empty or oversized sorts, so the other
 * methods can divide by it without a check. A product refers to its components by number, so they
 * must be added first; Split, Join, Same and ColourName then work through them.
 */
#include "colored/ColourSort.h"

namespace zandorim {

Result<int> ColourSorts::Add(ColourSort sort) {
  uint64_t size = 1;
  switch (sort.Kind) {
    case SortKind::Dot: break;
    case SortKind::Enumeration: size = sort.Constants.size(); break;
    case SortKind::IntRange:
      if (sort.End < sort.Start) return Failed(ResultCode::Damaged, "the range of " + sort.Name + " is empty");
      size = uint64_t(sort.End - sort.Start) + 1;
      break;
    case SortKind::Product:
      for (const int component : sort.Components) {
        const uint64_t factor = sorts_[size_t(component)].Size;
        // Dividing first keeps the multiplication from overflowing: with a factor of 2^20, size
        // may be at most 2^12 = 4096. A product without components keeps size 1.
        if (factor != 0 && size > MostColours / factor)
          return Failed(ResultCode::Limit, "the sort " + sort.Name + " has more than " +
                                               std::to_string(MostColours) + " colours");
        size *= factor;
      }
      break;
  }
  if (size == 0) return Failed(ResultCode::Damaged, "the sort " + sort.Name + " has no colours");
  if (size > MostColours)
    return Failed(ResultCode::Limit, "the sort " + sort.Name + " has more than " + std::to_string(MostColours) +
                                         " colours");
  sort.Size = size;
  sorts_.push_back(std::move(sort));
  return int(sorts_.size()) - 1;
}

bool ColourSorts::Same(int a, int b) const {
  if (a == b) return true;
  const ColourSort& x = sorts_[size_t(a)];
  const ColourSort& y = sorts_[size_t(b)];
  if (x.Kind != y.Kind) return false;
  switch (x.Kind) {
    case SortKind::Dot: return true;
    // Equal sort numbers returned at the top, so these are two separate enumerations, which differ
    // even if their constants match.
    case SortKind::Enumeration: return false;
    case SortKind::IntRange: return x.Start == y.Start && x.End == y.End;
    case SortKind::Product:
      if (x.Components.size() != y.Components.size()) return false;
      for (size_t i = 0; i < x.Components.size(); ++i)
        if (!Same(x.Components[i], y.Components[i])) return false;
      return true;
  }
  return false;
}

bool ColourSorts::Ordered(int sort) const {
  const SortKind kind = sorts_[size_t(sort)].Kind;
  return kind == SortKind::Enumeration || kind == SortKind::IntRange;
}

std::vector<uint64_t> ColourSorts::Split(int sort, uint64_t colour) const {
  const std::vector<int>& components = sorts_[size_t(sort)].Components;
  std::vector<uint64_t> parts(components.size());
  // The last component varies fastest, so it is taken off first. For sizes 3 and 4, colour 9 gives
  // 9 % 4 = 1, then 9 / 4 = 2: parts (2, 1), which Join turns back into 2 * 4 + 1 = 9.
  for (size_t i = components.size(); i-- > 0;) {
    const uint64_t size = sorts_[size_t(components[i])].Size;
    parts[i] = colour % size;
    colour /= size;
  }
  return parts;
}

uint64_t ColourSorts::Join(int sort, const std::vector<uint64_t>& parts) const {
  const std::vector<int>& components = sorts_[size_t(sort)].Components;
  uint64_t colour = 0;
  for (size_t i = 0; i < components.size(); ++i) colour = colour * sorts_[size_t(components[i])].Size + parts[i];
  return colour;
}

uint64_t ColourSorts::Shifted(int sort, uint64_t colour, int64_t steps) const {
  const auto size = int64_t(sorts_[size_t(sort)].Size);
  // steps % size lies strictly between -size and size, so adding size once keeps the sum from
  // going negative: size 5, colour 1 and steps -3 give (1 - 3 + 5) % 5 = 3.
  const int64_t shifted = (int64_t(colour) + steps % size + size) % size;
  return uint64_t(shifted);
}

std::string ColourSorts::ColourName(int sort, uint64_t colour) const {
  const ColourSort& s = sorts_[size_t(sort)];
  switch (s.Kind) {
    case SortKind::Dot: return "";
    case SortKind::Enumeration: return s.Constants[colour];
    case SortKind::IntRange: return std::to_string(s.Start + int64_t(colour));
    case SortKind::Product: break;
  }
  std::string name;
  const std::vector<uint64_t> parts = Split(sort, colour);
  for (size_t i = 0; i < parts.size(); ++i) {
    // A dot component has an empty name but keeps its separator, so a dot and the integer 3 give
    // "_3".
    if (i) name += "_";
    name += ColourName(s.Components[i], parts[i]);
  }
  return name;
}

}  // namespace zandorim
