#pragma once
// Formulas made in code for the tests of the walks and the search.

#include <string>
#include <vector>

#include "analysis/Formula.h"

namespace zandorim {

// Adds nodes to a formula; the last one added is the root.
struct FormulaMaker {
  Formula f;
  uint32_t Tokens(std::vector<int> places) {
    FormulaNode n;
    n.Kind = FormulaKind::TokenCount;
    n.Items = std::move(places);
    return f.Add(n);
  }
  uint32_t Constant(int64_t value) {
    FormulaNode n;
    n.Kind = FormulaKind::Constant;
    n.Value = value;
    return f.Add(n);
  }
  uint32_t Node(FormulaKind kind, std::vector<uint32_t> children) {
    FormulaNode n;
    n.Kind = kind;
    n.Children = std::move(children);
    return f.Add(n);
  }
  uint32_t Compare(FormulaKind kind, std::vector<int> places, int64_t value) {
    const uint32_t left = Tokens(std::move(places));
    return Node(kind, {left, Constant(value)});
  }
  uint32_t Fireable(std::vector<int> transitions) {
    FormulaNode n;
    n.Kind = FormulaKind::Fireable;
    n.Items = std::move(transitions);
    return f.Add(n);
  }
  uint32_t Deadlock() {
    FormulaNode n;
    n.Kind = FormulaKind::Deadlock;
    return f.Add(n);
  }
};

inline Property FormulaProperty(std::string id, PropertyKind kind, Formula predicate) {
  Property p;
  p.Id = std::move(id);
  p.Kind = kind;
  p.Predicate = std::move(predicate);
  return p;
}

}  // namespace zandorim
