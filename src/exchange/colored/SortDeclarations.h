#pragma once
// The declarations of a symmetric net (<declarations> inside <declaration><structure>):
//   <namedsort id name> of <dot/>, <cyclicenumeration> or <finiteenumeration> of
//       <feconstant id name/>, <finiteintrange start end/>, <productsort> of sorts, or
//       <usersort declaration/> (another name for a sort)
//   <partition id name> of a <usersort> and <partitionelement id name> of <useroperator>s:
//       each element stands for the set of its constants where a colour of the partition's
//       sort belongs, and for one colour of the partition itself, a sort whose colours are its
//       elements in order (as <usersort declaration> of the partition's id)
//   <variabledecl id name> of a sort
//   <namedoperator id name> with <parameter> (variable declarations) and <def> (one term):
//       kept as it is written, each use reads its definition (TermReader)
// Named sorts may be used before they are declared. Anything else is refused with its name
// and line.

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Result.h"
#include "colored/ColouredNet.h"
#include "colored/XmlLines.h"

namespace zandorim {

// What a <useroperator> names: a constant (one colour) or a partition element (several).
struct DeclaredConstant {
  int Sort = 0;
  std::vector<uint64_t> Colours;
  bool Element = false;  // a partition element
  int PartitionSort = -1;  // a partition element: the partition's sort, and its colour there
  uint64_t ElementColour = 0;
};

// A partition as a sort of its own: the colour of each colour of the sort it divides.
struct DeclaredPartition {
  int Sort = 0;
  int Divided = 0;
  std::vector<uint64_t> ElementOf;
};

class SortDeclarations {
 public:
  SortDeclarations(ColourSorts& sorts, const XmlLines& lines) : sorts_(sorts), lines_(lines) {}

  // Reads every child of a <declarations> element; the first problem, with its line.
  Result<> Read(const std::vector<pugi::xml_node>& declarations);
  // The sort a sort element stands for: <usersort>, <dot/>, <finiteintrange>, <productsort>.
  Result<int> SortOf(const pugi::xml_node& element);
  // A sort of dot, the same for every use.
  int DotSort();
  const DeclaredConstant* Constant(const std::string& id) const;
  std::optional<int> Variable(const std::string& id) const;
  const DeclaredPartition* PartitionNamed(const std::string& id) const;
  // The declaration of a named operator, or an empty node.
  pugi::xml_node Operator(const std::string& id) const;
  int VariableSort(int variable) const { return variables_[size_t(variable)].Sort; }
  const std::vector<ColourVariable>& Variables() const { return variables_; }
  // The refusal of a node, with its line.
  Failure Refuse(const pugi::xml_node& node, const std::string& message,
                 ResultCode code = ResultCode::NotSupported) const {
    return Failed(code, message, lines_.LineOf(node));
  }

 private:
  Result<int> NamedSort(const std::string& id, const pugi::xml_node& use);
  Result<int> Definition(const pugi::xml_node& definition, const std::string& name);
  Result<int> Enumeration(const pugi::xml_node& definition, const std::string& name);
  Result<int> Range(const pugi::xml_node& definition, const std::string& name);
  Result<> Partition(const pugi::xml_node& partition);
  Result<> PartitionSort(const pugi::xml_node& partition, int divided, const std::vector<std::string>& elements);
  Result<> VariableDeclaration(const pugi::xml_node& declaration);

  ColourSorts& sorts_;
  const XmlLines& lines_;
  std::unordered_map<std::string, pugi::xml_node> named_;  // named sorts by id, before reading
  std::unordered_map<std::string, int> resolved_;          // named sorts read
  std::vector<std::string> reading_;                       // the chain being read: no cycles
  std::unordered_map<std::string, DeclaredConstant> constants_;
  std::unordered_map<std::string, int> variableIds_;
  std::unordered_map<std::string, pugi::xml_node> operators_;
  std::unordered_map<std::string, DeclaredPartition> partitions_;
  std::vector<ColourVariable> variables_;
  std::optional<int> dot_;
};

}  // namespace zandorim
