#pragma once
// The terms of a symmetric net: arc inscriptions and initial markings (multisets of colours)
// and guards (truth values), as a small tree evaluated under a binding of the variables.
//
// A colour term names one colour (a variable, a constant, a successor, a tuple of colour
// terms); a multiset term is a colour term, `all` of a sort, a partition element, numberof
// (its count a whole number or a count term of the binding), add, subtract or a tuple of
// multisets (their product). The reader checks the sorts, so
// evaluation never meets a term of the wrong kind.

#include <cstdint>
#include <utility>
#include <vector>

#include "colored/ColourSort.h"

namespace zandorim {

enum class TermKind : uint8_t {
  // colours and multisets
  Variable,   // Value: the variable's number
  Constant,   // Value: the colour (dot: 0)
  All,        // every colour of Sort once
  ColourSet,  // the colours of Colours once each: a partition element
  NumberOf,   // Value times the multiset of the first operand; a second operand: its count instead
  Add,
  Subtract,   // the first operand less the others, no count below 0
  Tuple,      // the product of the operands' multisets, of the product sort Sort
  Successor,  // the operand's colour Value places on (negative: a predecessor)
  ElementOf,  // the colour of Sort, a partition, whose element holds the operand's: Colours[colour]
  // counts (whole numbers from 0), of no sort
  Number,         // Value
  Cardinality,    // the number of colours in the operand's multiset, each as often as it is there
  CardinalityOf,  // how often the second operand's colour is in the first operand's multiset
  RangeValue,     // the integer the operand's colour of an integer range stands for
  Plus, Minus, Times,  // of the operands' counts; Minus stops at 0
  // truth values
  True, And, Or, Not, Imply,
  Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual,
};

struct Term {
  TermKind Kind = TermKind::True;
  int Sort = -1;  // the sort of its colours; -1 for truth values
  int64_t Value = 0;
  std::vector<uint64_t> Colours;
  std::vector<Term> Operands;
};

// Colour and count, by colour ascending, every count above 0.
using Multiset = std::vector<std::pair<uint64_t, int64_t>>;

// The colour of each variable; only those a term uses are read.
using Binding = std::vector<uint64_t>;

bool IsTruthTerm(TermKind kind);
bool IsCountTerm(TermKind kind);
// Whether the term names one colour, whatever the binding.
bool IsColourTerm(const Term& term);

uint64_t EvaluateColour(const Term& term, const ColourSorts& sorts, const Binding& binding);
Multiset EvaluateMultiset(const Term& term, const ColourSorts& sorts, const Binding& binding);
bool EvaluateGuard(const Term& term, const ColourSorts& sorts, const Binding& binding);
int64_t EvaluateCount(const Term& term, const ColourSorts& sorts, const Binding& binding);

// The numbers of the variables the term uses, ascending, each once, added to `into`.
void CollectVariables(const Term& term, std::vector<int>& into);

}  // namespace zandorim
