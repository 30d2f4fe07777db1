#pragma once
// The terms of a symmetric net read into core's Terms, their sorts checked on the way:
//   multisets  <numberof> (a count and a term), <scalarproduct> (the same), <add>, <subtract>,
//              <all> of a sort, <empty> of a sort, <tuple> (of colours or of multisets), and
//              every colour term
//   counts     <numberconstant value>, <cardinality> or <multisetcardinality> of a multiset,
//              <cardinalityof> a colour in a multiset, <addition>, <subtraction>,
//              <multiplication> of counts, and a colour of an integer range (its integer)
//   operators  <useroperator declaration/> of a <namedoperator>: its definition, each
//              parameter standing for its operand, as a term of any of these kinds
//   colours    <variable refvariable/>, <useroperator declaration/> (a constant, or a
//              partition element: its constants once each), <dotconstant/>,
//              <finiteintrangeconstant value> of its range, <successor>, <predecessor>
//              <partitionelementof refpartition> of a colour: its element, a colour of the
//              partition
//   guards     <and>, <or>, <not>, <imply>, <equality>, <inequality>, <lessthan>,
//              <lessthanorequal>, <greaterthan>, <greaterthanorequal>, <ltp> and <gtp>
//              (partition elements in their order)
// Operands are the elements of each <subterm>. A term of another sort than its place's, an
// unknown variable or constant, a guard where a colour belongs (or the other way round) is
// refused with its line; so is every element not named here.

#include <functional>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>
#include <vector>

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
  Result<Term> Count(const pugi::xml_node& node);
  Result<Term> CountOperation(const pugi::xml_node& node, TermKind kind);
  Result<Term> Empty(const pugi::xml_node& node);
  // A named operator's definition read by `read`, its parameters bound to the use's operands.
  Result<Term> Expanded(const pugi::xml_node& use, const pugi::xml_node& declaration,
                        const std::function<Result<Term>(const pugi::xml_node&)>& read);
  Result<Term> Sum(const pugi::xml_node& node, int sort, TermKind kind);
  Result<Term> Step(const pugi::xml_node& node, int sort, int64_t steps);
  Result<Term> UserOperator(const pugi::xml_node& node, int sort);
  Result<Term> ElementOf(const pugi::xml_node& node);
  Result<Term> RangeConstant(const pugi::xml_node& node, int sort);
  Result<std::vector<pugi::xml_node>> Operands(const pugi::xml_node& node, size_t least, size_t most) const;
  std::string SortName(int sort) const { return "\"" + sorts_[sort].Name + "\""; }

  SortDeclarations& declarations_;
  const ColourSorts& sorts_;
  int depth_ = 0;  // deeper terms are refused, so that no file can exhaust the stack
  // The parameters of the named operators being read, innermost last, each with its operand.
  std::vector<std::unordered_map<std::string, Term>> parameters_;
  uint64_t copied_ = 0;  // the parts of terms their uses have copied
};

}  // namespace zandorim
