#pragma once
// What the tests of the walks and the search add to FormulaBuilder.

#include <string>
#include <vector>

#include "FormulaBuilder.h"

namespace zandorim {

// The tokens of the places together compared with a constant.
inline uint32_t CompareSum(FormulaBuilder& b, FormulaKind kind, std::vector<int> places, int64_t value) {
  const uint32_t left = b.Tokens(std::move(places));
  return b.Of(kind, {left, b.Constant(value)});
}

inline Property FormulaProperty(std::string id, PropertyKind kind, Formula predicate) {
  Property p;
  p.Id = std::move(id);
  p.Kind = kind;
  p.Predicate = std::move(predicate);
  return p;
}

}  // namespace zandorim
