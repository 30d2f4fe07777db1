/*
 * Reads the declarations of a net into sorts, which are added to the ColourSorts it was given, and
 * into tables by id that TermReader looks things up in. Read first sorts the declarations by kind,
 * then resolves named sorts, partitions and variables in that order, since the later ones build on
 * the earlier. Named sorts are resolved on demand by recursion, so their order in the file is
 * free. The lookups are complete only after Read has succeeded, and the first refusal ends the
 * reading.
 */
#include "colored/SortDeclarations.h"

#include <algorithm>

#include "base/PrintableText.h"
#include "colored/XmlElements.h"

namespace zandorim {

// A first pass only notes what is declared, so that the second can resolve names that appear later
// in the file or in another list.
Result<> SortDeclarations::Read(const std::vector<pugi::xml_node>& declarations) {
  std::vector<pugi::xml_node> partitions, variables, sorts;
  for (const pugi::xml_node& list : declarations) {
    for (const pugi::xml_node& node : ElementsOf(list)) {
      const std::string_view kind = LocalName(node);
      const std::string id = node.attribute("id").value();
      if (kind == "namedsort") {
        if (id.empty() || !named_.emplace(id, node).second)
          return Refuse(node, "a named sort without an id, or with the id of another: " + Quoted(id),
                        ResultCode::Damaged);
        sorts.push_back(node);
      } else if (kind == "partition") {
        partitions.push_back(node);
      } else if (kind == "variabledecl") {
        variables.push_back(node);
      } else if (kind == "namedoperator") {
        // The definition stays unread, because its meaning depends on the operands of a use;
        // mistakes in an operator that is not used therefore go unreported.
        if (id.empty() || !operators_.emplace(id, node).second)
          return Refuse(node, "a named operator without an id, or with the id of another: " + Quoted(id),
                        ResultCode::Damaged);
      } else {
        return Refuse(node, "the declaration <" + std::string(kind) + "> is not supported");
      }
    }
  }
  for (const pugi::xml_node& node : sorts)  // in the file's order, so that sorts are numbered alike
    if (Result<int> sort = NamedSort(node.attribute("id").value(), node); !sort) return sort.Error();
  // Partitions need the constants that reading the enumerations entered. Variables come last
  // because their sort may be a partition, which can be found by its id only once it is read.
  for (const pugi::xml_node& partition : partitions)
    if (Result<> read = Partition(partition); !read) return read;
  for (const pugi::xml_node& variable : variables)
    if (Result<> read = VariableDeclaration(variable); !read) return read;
  return {};
}

// A sort is read at its first use and remembered. If product A comes first and names B, reading A
// reads B on the way, so B gets the lower number, and the loop in Read later finds B already
// known.
Result<int> SortDeclarations::NamedSort(const std::string& id, const pugi::xml_node& use) {
  if (const auto known = resolved_.find(id); known != resolved_.end()) return known->second;
  const auto declared = named_.find(id);
  if (declared == named_.end()) return Refuse(use, "the sort " + Quoted(id) + " is not declared", ResultCode::Damaged);
  // reading_ holds the ids whose definitions are open at this moment. With A defined as B and B as
  // A, it holds A and B when A is asked for again, and the recursion ends here instead of running
  // on.
  if (std::find(reading_.begin(), reading_.end(), id) != reading_.end())
    return Refuse(use, "the sort " + Quoted(id) + " is declared in terms of itself", ResultCode::Damaged);
  const std::vector<pugi::xml_node> definition = ElementsOf(declared->second);
  if (definition.size() != 1)
    return Refuse(declared->second, "the named sort " + Quoted(id) + " has no single definition", ResultCode::Damaged);
  reading_.push_back(id);
  std::string name = declared->second.attribute("name").value();
  // A definition that is a <usersort> adds no sort: the id then maps to the number of the sort it
  // names, and the name passed here goes unused.
  Result<int> sort = Definition(definition[0], name.empty() ? id : name);
  reading_.pop_back();
  // Only a sort that was read is remembered; a failure goes to the caller and ends the reading.
  if (sort) resolved_.emplace(id, *sort);
  return sort;
}

Result<int> SortDeclarations::SortOf(const pugi::xml_node& element) {
  if (LocalName(element) == "usersort") return NamedSort(element.attribute("declaration").value(), element);
  return Definition(element, "");
}

int SortDeclarations::DotSort() {
  // The sort is added at the first request and its number kept, so a net that does not use dot
  // gets no such sort.
  if (!dot_) dot_ = sorts_.Add({"dot", SortKind::Dot, false, {}, 0, 0, {}, 1}).Value();
  return *dot_;
}

Result<int> SortDeclarations::Definition(const pugi::xml_node& definition, const std::string& name) {
  const std::string_view kind = LocalName(definition);
  if (kind == "usersort") return SortOf(definition);
  if (kind == "dot") return DotSort();
  if (kind == "cyclicenumeration" || kind == "finiteenumeration") return Enumeration(definition, name);
  if (kind == "finiteintrange") return Range(definition, name);
  // What is left after this is a product, read in the rest of the method.
  if (kind != "productsort") return Refuse(definition, "the sort <" + std::string(kind) + "> is not supported");
  ColourSort product{name, SortKind::Product, false, {}, 0, 0, {}, 1};
  for (const pugi::xml_node& component : ElementsOf(definition)) {
    Result<int> sort = SortOf(component);
    // Components are resolved before the product is added, so their numbers already exist when the
    // product refers to them.
    if (!sort) return sort;
    product.Components.push_back(*sort);
  }
  if (product.Components.empty()) return Refuse(definition, "a product of no sorts", ResultCode::Damaged);
  if (product.Name.empty()) product.Name = "a product sort";
  Result<int> added = sorts_.Add(std::move(product));
  // ColourSorts knows nothing of the file, so its message and code are passed on with the line of
  // the definition added.
  if (!added) return Refuse(definition, added.Error().Message, added.Code());
  return added;
}

Result<int> SortDeclarations::Enumeration(const pugi::xml_node& definition, const std::string& name) {
  // The two kinds of enumeration differ only in the cyclic flag, which TermReader asks for before
  // it accepts a successor or predecessor.
  ColourSort sort{name, SortKind::Enumeration, LocalName(definition) == "cyclicenumeration", {}, 0, 0, {}, 1};
  std::vector<std::string> ids;
  for (const pugi::xml_node& constant : ElementsOf(definition)) {
    if (LocalName(constant) != "feconstant")
      return Refuse(constant, "<" + std::string(LocalName(constant)) + "> inside an enumeration is not supported");
    ids.push_back(constant.attribute("id").value());
    const std::string constantName = constant.attribute("name").value();
    // Constants are shown by name but referred to by id, so both are kept, in the same order.
    sort.Constants.push_back(constantName.empty() ? ids.back() : constantName);
  }
  Result<int> added = sorts_.Add(std::move(sort));
  if (!added) return Refuse(definition, added.Error().Message, added.Code());
  // A constant's colour is its position: a, b, c become colours 0, 1, 2. This runs after the sort
  // is added because the entry needs its number. Ids must differ across the whole net, not just
  // within one enumeration.
  for (size_t c = 0; c < ids.size(); ++c)
    if (ids[c].empty() || !constants_.emplace(ids[c], DeclaredConstant{*added, {c}, false}).second)
      return Refuse(definition, "a constant without an id, or with the id of another: " + Quoted(ids[c]),
                    ResultCode::Damaged);
  return added;
}

Result<int> SortDeclarations::Range(const pugi::xml_node& definition, const std::string& name) {
  const std::optional<int64_t> start = WholeNumberAttribute(definition, "start");
  const std::optional<int64_t> end = WholeNumberAttribute(definition, "end");
  if (!start || !end) return Refuse(definition, "a range without whole-number bounds", ResultCode::Damaged);
  ColourSort range{name, SortKind::IntRange, false, {}, *start, *end, {}, 1};
  // An unnamed range from 1 to 5 is called 1..5. The search that follows is for unnamed ranges
  // only; a named one is added under its own name even if its bounds are already in use.
  if (range.Name.empty()) range.Name = std::to_string(*start) + ".." + std::to_string(*end);
  // An unnamed range is the sort of any other range of the same bounds.
  for (int s = 0; name.empty() && s < sorts_.Count(); ++s)
    if (sorts_[s].Kind == SortKind::IntRange && sorts_[s].Start == *start && sorts_[s].End == *end) return s;
  Result<int> added = sorts_.Add(std::move(range));
  if (!added) return Refuse(definition, added.Error().Message, added.Code());
  return added;
}

// The sort must come before the elements, as their members are checked against it while they are
// read.
Result<> SortDeclarations::Partition(const pugi::xml_node& partition) {
  std::optional<int> sort;
  std::vector<std::string> elements;
  for (const pugi::xml_node& child : ElementsOf(partition)) {
    if (LocalName(child) != "partitionelement") {
      Result<int> base = SortOf(child);
      if (!base) return base.Error();
      sort = *base;
      continue;
    }
    if (!sort) return Refuse(child, "a partition element before the partition's sort", ResultCode::Damaged);
    DeclaredConstant element{*sort, {}, true};
    for (const pugi::xml_node& member : ElementsOf(child)) {
      const DeclaredConstant* constant = Constant(member.attribute("declaration").value());
      // A member must be a plain constant, not an element of another partition, so it has exactly
      // one colour and Colours[0] exists.
      if (LocalName(member) != "useroperator" || !constant || constant->Element || !sorts_.Same(constant->Sort, *sort))
        return Refuse(member, "a partition element holds what is no constant of its sort", ResultCode::Damaged);
      element.Colours.push_back(constant->Colours[0]);
    }
    // Members are put in colour order and repeats dropped: c, a, c becomes 0, 2. Without this,
    // PartitionSort would meet colour 2 twice and refuse it as lying in two elements.
    std::sort(element.Colours.begin(), element.Colours.end());
    element.Colours.erase(std::unique(element.Colours.begin(), element.Colours.end()), element.Colours.end());
    // The element's position in the partition, taken before it is appended, is its colour in the
    // partition's own sort.
    element.ElementColour = elements.size();
    elements.push_back(child.attribute("id").value());
    // Elements share the table of constants, since a <useroperator> may name either; PartitionSort
    // fills in the sort of the partition later.
    if (!constants_.emplace(elements.back(), std::move(element)).second)
      return Refuse(child, "the id " + Quoted(elements.back()) + " is declared twice", ResultCode::Damaged);
  }
  if (!sort || elements.empty()) return Refuse(partition, "a partition of no elements", ResultCode::Damaged);
  return PartitionSort(partition, *sort, elements);
}

// The partition as a sort of its elements, each colour it divides in exactly one of them.
Result<> SortDeclarations::PartitionSort(const pugi::xml_node& partition, int divided,
                                         const std::vector<std::string>& elements) {
  const std::string id = partition.attribute("id").value();
  const std::string name = partition.attribute("name").value();
  ColourSort of{name.empty() ? id : name, SortKind::Enumeration, false, {}, 0, 0, {}, 1};
  of.Constants = elements;
  Result<int> sort = sorts_.Add(std::move(of));
  if (!sort) return sort.Error();
  // UINT64_MAX marks a colour that no element has claimed yet. For a, b, c divided into {a, c} and
  // {b}, the table ends as 0, 1, 0.
  DeclaredPartition declared{*sort, divided, std::vector<uint64_t>(sorts_[divided].Size, UINT64_MAX)};
  for (const std::string& element : elements) {
    DeclaredConstant& constant = constants_.at(element);
    constant.PartitionSort = *sort;
    for (const uint64_t colour : constant.Colours) {
      if (declared.ElementOf[colour] != UINT64_MAX)
        return Refuse(partition, "the partition " + Quoted(id) + " puts a colour in two elements", ResultCode::Damaged);
      declared.ElementOf[colour] = constant.ElementColour;
    }
  }
  // A mark left over means that a colour belongs to no element; <partitionelementof> would have no
  // answer for it.
  if (std::find(declared.ElementOf.begin(), declared.ElementOf.end(), UINT64_MAX) != declared.ElementOf.end())
    return Refuse(partition, "the partition " + Quoted(id) + " leaves out colours of its sort", ResultCode::Damaged);
  // Partitions and named sorts are both named by <usersort>, so an id may not be used for one of
  // each.
  if (id.empty() || named_.count(id) || !partitions_.emplace(id, std::move(declared)).second)
    return Refuse(partition, "a partition without an id, or with the id of another: " + Quoted(id),
                  ResultCode::Damaged);
  // Entered as if it were a named sort already read, which is how NamedSort finds it without a
  // <namedsort> declaration.
  resolved_.emplace(id, *sort);
  return {};
}

const DeclaredPartition* SortDeclarations::PartitionNamed(const std::string& id) const {
  const auto found = partitions_.find(id);
  return found == partitions_.end() ? nullptr : &found->second;
}

Result<> SortDeclarations::VariableDeclaration(const pugi::xml_node& declaration) {
  const std::vector<pugi::xml_node> definition = ElementsOf(declaration);
  if (definition.size() != 1) return Refuse(declaration, "a variable without a sort", ResultCode::Damaged);
  Result<int> sort = SortOf(definition[0]);
  if (!sort) return sort.Error();
  const std::string id = declaration.attribute("id").value();
  std::string name = declaration.attribute("name").value();
  // The variable's index is its place in variables_, so it is taken before the append. Terms hold
  // this index as their Value.
  if (id.empty() || !variableIds_.emplace(id, int(variables_.size())).second)
    return Refuse(declaration, "a variable without an id, or with the id of another: " + Quoted(id),
                  ResultCode::Damaged);
  variables_.push_back({id, name.empty() ? id : name, *sort});
  return {};
}

// An empty node counts as false, and TermReader then goes on to look the id up as a constant.
pugi::xml_node SortDeclarations::Operator(const std::string& id) const {
  const auto found = operators_.find(id);
  return found == operators_.end() ? pugi::xml_node() : found->second;
}

const DeclaredConstant* SortDeclarations::Constant(const std::string& id) const {
  const auto found = constants_.find(id);
  return found == constants_.end() ? nullptr : &found->second;
}

// Absence needs its own value here, because 0 is the index of the first variable.
std::optional<int> SortDeclarations::Variable(const std::string& id) const {
  const auto found = variableIds_.find(id);
  if (found == variableIds_.end()) return std::nullopt;
  return found->second;
}

}  // namespace zandorim
