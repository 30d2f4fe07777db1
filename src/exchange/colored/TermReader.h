#pragma once
// The terms of a symmetric net read into core's Terms, their sorts checked on the way:
//   multisets  <numberof> (a <numberconstant> and a term), <add>, <subtract>, <all> of a sort,
//              <tuple> (of colours or of multisets), and every colour term
//   colours    <variable refvariable/>, <useroperator declaration/> (a constant, or a
//              partition element: its constants once each), <dotconstant/>,
//              <finiteintrangeconstant value> of its range, <successor>, <predecessor>
//   guards     <and>, <or>, <not>, <imply>, <equality>, <inequality>, <lessthan>,
//              <lessthanorequal>, <greaterthan>, <greaterthanorequal>
// Operands are the elements of each <subterm>. A term of another sort than its place's, an
// unknown variable or constant, a guard where a colour belongs (or the other way round) is
// refused with its line; so is every element not named here.

#include <pugixml.hpp>
#include <string>

#include "base/Result.h"
#include "colored/ColourTerm.h"
#include "colored/SortDeclarations.h"

namespace zandorim {

class TermReader {
 public:
  TermReader(SortDeclarations& declarations, const ColourSorts& sorts) : declarations_(declarations), sorts_(sorts) {}

  // A multiset term of the sort (arc inscriptions, initial markings).
  Result<Term> Multiset(const pugi::xml_node& node, int sort);
  // A guard.
  Result<Term> Guard(const pugi::xml_node& node);

 private:
  // A colour or multiset term; of the sort when `sort` is not -1.
  Result<Term> Read(const pugi::xml_node& node, int sort);
  Result<Term> ReadUntyped(const pugi::xml_node& node, int sort);
  Result<Term> Comparison(const pugi::xml_node& node, TermKind kind);
  Result<Term> Connective(const pugi::xml_node& node, TermKind kind, size_t least, size_t most);
  Result<Term> Tuple(const pugi::xml_node& node, int sort);
  Result<Term> NumberOf(const pugi::xml_node& node, int sort);
  Result<Term> Sum(const pugi::xml_node& node, int sort, TermKind kind);
  Result<Term> Step(const pugi::xml_node& node, int sort, int64_t steps);
  Result<Term> UserOperator(const pugi::xml_node& node);
  Result<Term> RangeConstant(const pugi::xml_node& node, int sort);
  Result<std::vector<pugi::xml_node>> Operands(const pugi::xml_node& node, size_t least, size_t most) const;
  std::string SortName(int sort) const { return "\"" + sorts_[sort].Name + "\""; }

  SortDeclarations& declarations_;
  const ColourSorts& sorts_;
  int depth_ = 0;  // deeper terms are refused, so that no file can exhaust the stack
};

}  // namespace zandorim
