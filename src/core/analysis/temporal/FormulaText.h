#pragma once
// FormulaText: the formulas people type, read into the formula tree the examinations use.
//
//   state atoms    p1 + p2 <= 1   p3 >= p4 - 2   fireable(t1, t2)   deadlock   true   false
//                  (a sum of places and whole numbers on either side of <, <=, =, !=, >=, >)
//   connectives    ! not   & and   | or   ->   <->        (from the tightest to the loosest)
//   temporal       X f   F f   G f   f U g                (U binds tighter than &, groups right)
//   quantifiers    A f   E f, and AX AF AG EX EF EG as one word
//   brackets       [f U g], as CTL writes an until: its U is the bracket's main operator, so
//                  E [p | q U r] is E ((p | q) U r); a bracket without U groups as ( ) does
//
// Unary operators bind tighter than everything binary: "F p5 >= 2 & q" is (F p5 >= 2) & q,
// and "A G F fireable(t3)" is A (G (F fireable(t3))). A place or transition is named as the
// net names it; a name that is also a keyword of the syntax, or holds other characters than
// letters, digits, '_' and '.', is written in double quotes ("F", "buffer full"). Keywords
// are case-sensitive.

#include <string_view>

#include "analysis/AnalysisReport.h"
#include "analysis/Formula.h"
#include "base/Result.h"

namespace zandorim {

// The formula, or a failure (Damaged) whose message starts with the column (from 1) where the
// text goes wrong: "column 9: a place or a number was expected, found the end". A name the
// net does not have is such a failure too, at the name's column.
Result<Formula> ParseFormulaText(std::string_view text, const NetNames& names);

}  // namespace zandorim
