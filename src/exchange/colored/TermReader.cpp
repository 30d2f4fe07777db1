/*
 * Reads PNML terms into Term trees by recursive descent. Three methods call one another: Guard
 * reads truth values, Read colours and multisets, and Count whole numbers. The sort a place in the
 * term expects is handed down, with -1 for none, and Read checks the result against it. Uses of
 * named operators are replaced by their definitions through Expanded, with the operands put in for
 * the parameters. The nesting depth, the parameters in force and the number of copied parts are
 * kept in the reader, and the declarations must have been read before the first term.
 */
#include "colored/TermReader.h"

#include "base/PrintableText.h"
#include "colored/XmlElements.h"

namespace zandorim {

namespace {

// Guard, Read and Count share one depth counter, so nesting that alternates between them adds up.
// It also stops a named operator that uses itself, since every expansion passes through one of the
// three again.
constexpr int MostDepth = 400;
// The parts of terms that uses of named operators may copy in all, so that operators whose
// parameters are used several times cannot grow a file's terms past memory.
constexpr uint64_t MostCopied = 1'000'000;

// Counts the term itself and everything below it: a comparison of two variables has 3 parts.
uint64_t PartsOf(const Term& term) {
  uint64_t parts = 1;
  for (const Term& operand : term.Operands) parts += PartsOf(operand);
  return parts;
}

// A guard element, the kind of term it becomes and how many operands it may have.
struct GuardElement {
  std::string_view Name;
  TermKind Kind;
  size_t Least, Most;
};

// SIZE_MAX means no upper bound, so <and> and <or> take one operand or more. <ltp> and <gtp>
// become the same terms as <lessthan> and <greaterthan>.
constexpr GuardElement GuardElements[] = {
    {"and", TermKind::And, 1, SIZE_MAX},        {"or", TermKind::Or, 1, SIZE_MAX},
    {"not", TermKind::Not, 1, 1},               {"imply", TermKind::Imply, 2, 2},
    {"equality", TermKind::Equal, 2, 2},        {"inequality", TermKind::NotEqual, 2, 2},
    {"lessthan", TermKind::Less, 2, 2},         {"lessthanorequal", TermKind::LessEqual, 2, 2},
    {"greaterthan", TermKind::Greater, 2, 2},   {"greaterthanorequal", TermKind::GreaterEqual, 2, 2},
    {"ltp", TermKind::Less, 2, 2},              {"gtp", TermKind::Greater, 2, 2},
};

// Null also tells ReadUntyped that an element is no truth value, which decides between its
// messages.
const GuardElement* GuardElementNamed(std::string_view name) {
  for (const GuardElement& element : GuardElements)
    if (element.Name == name) return &element;
  return nullptr;
}

// No operand numbers here: CountOperation derives them from the kind.
struct CountElement {
  std::string_view Name;
  TermKind Kind;
};

constexpr CountElement CountElements[] = {
    {"numberconstant", TermKind::Number},       {"cardinality", TermKind::Cardinality},
    {"multisetcardinality", TermKind::Cardinality}, {"cardinalityof", TermKind::CardinalityOf},
    {"addition", TermKind::Plus},               {"subtraction", TermKind::Minus},
    {"multiplication", TermKind::Times},
};

const CountElement* CountElementNamed(std::string_view name) {
  for (const CountElement& element : CountElements)
    if (element.Name == name) return &element;
  return nullptr;
}

}  // namespace

// A single colour is accepted where a multiset belongs and is kept as it stands, without a
// wrapping term.
Result<Term> TermReader::Multiset(const pugi::xml_node& node, int sort) { return Read(node, sort); }

Result<Term> TermReader::Guard(const pugi::xml_node& node) {
  if (++depth_ > MostDepth) return declarations_.Refuse(node, "the guard is nested too deeply", ResultCode::Limit);
  // The body is a lambda so that its many returns all come back to the one line that lowers the
  // depth again.
  Result<Term> guard = [&]() -> Result<Term> {
    // A named operator is tried before the table, and its definition is read with Guard, so it
    // must itself be a truth value.
    if (LocalName(node) == "useroperator")
      if (const pugi::xml_node declaration = declarations_.Operator(node.attribute("declaration").value()))
        return Expanded(node, declaration, [this](const pugi::xml_node& def) { return Guard(def); });
    const GuardElement* element = GuardElementNamed(LocalName(node));
    if (!element)
      return declarations_.Refuse(node, "<" + std::string(LocalName(node)) + "> is no truth value, where a guard "
                                        "belongs", ResultCode::Damaged);
    // This relies on the order of TermKind: the comparisons must come from Equal onwards and And,
    // Or, Not and Imply before it. A new kind put in the wrong group would be read by the wrong
    // method.
    if (element->Kind >= TermKind::Equal) return Comparison(node, element->Kind);
    return Connective(node, element->Kind, element->Least, element->Most);
  }();
  --depth_;
  return guard;
}

Result<Term> TermReader::Connective(const pugi::xml_node& node, TermKind kind, size_t least, size_t most) {
  Result<std::vector<pugi::xml_node>> operands = Operands(node, least, most);
  if (!operands) return operands.Error();
  // Truth values have no sort, hence -1.
  Term connective{kind, -1, 0, {}, {}};
  for (const pugi::xml_node& operand : *operands) {
    Result<Term> read = Guard(operand);
    if (!read) return read;
    connective.Operands.push_back(std::move(read).Value());
  }
  return connective;
}

// Two terms of one sort: colours for an order, colours or multisets for (in)equality.
Result<Term> TermReader::Comparison(const pugi::xml_node& node, TermKind kind) {
  Result<std::vector<pugi::xml_node>> operands = Operands(node, 2, 2);
  if (!operands) return operands.Error();
  // Nothing is known of the sort yet, so the left side is read freely and its sort becomes the one
  // the right side must have.
  Result<Term> left = Read((*operands)[0], -1);
  if (!left) return left;
  // A partition element alone is its colours; beside a colour of its partition, that colour.
  if (left->Kind == TermKind::ColourSet) {
    // Suppose the left side is an element of partition P and the right side a variable of sort P.
    // The first reading gives the set of the element's colours, of the sort P divides; the right
    // side then shows sort P, and the second reading gives the element's single colour in P. Two
    // elements side by side stay sets.
    Result<Term> other = Read((*operands)[1], -1);
    if (!other) return other;
    left = Read((*operands)[0], other->Sort);
    if (!left) return left;
  }
  // If the element stands on the right instead, the sort handed down already makes UserOperator
  // choose the colour.
  Result<Term> right = Read((*operands)[1], left->Sort);
  if (!right) return right;
  const bool ordered = kind != TermKind::Equal && kind != TermKind::NotEqual;
  // Equality is allowed between multisets, but an order needs single colours on both sides and a
  // sort that has one.
  if (ordered && (!IsColourTerm(*left) || !IsColourTerm(*right) || !sorts_.Ordered(left->Sort)))
    return declarations_.Refuse(node, "<" + std::string(LocalName(node)) + "> compares what has no order (sort " +
                                          SortName(left->Sort) + ")", ResultCode::Damaged);
  return Term{kind, -1, 0, {}, {std::move(left).Value(), std::move(right).Value()}};
}

Result<Term> TermReader::Read(const pugi::xml_node& node, int sort) {
  if (++depth_ > MostDepth) return declarations_.Refuse(node, "the term is nested too deeply", ResultCode::Limit);
  Result<Term> term = ReadUntyped(node, sort);
  --depth_;
  // Same is asked instead of comparing numbers, because sorts with different numbers can still be
  // taken as the same. With -1 the caller accepts whatever sort comes out.
  if (term && sort >= 0 && !sorts_.Same(sort, term->Sort))
    return declarations_.Refuse(node, "<" + std::string(LocalName(node)) + "> is of the sort " +
                                          SortName(term->Sort) + " where the sort " + SortName(sort) + " belongs",
                                ResultCode::Damaged);
  return term;
}

Result<Term> TermReader::ReadUntyped(const pugi::xml_node& node, int sort) {
  const std::string_view name = LocalName(node);
  if (name == "variable") {
    const std::string id = node.attribute("refvariable").value();
    // Only the parameters of the innermost operator are looked at, and they hide a variable of the
    // net with the same id. An id that is no parameter falls through to the net's variables.
    if (!parameters_.empty())
      if (const auto parameter = parameters_.back().find(id); parameter != parameters_.back().end()) {
        // The charge is made at each use and is never reset, so it runs over all the terms of a
        // net. An operand of 10 parts whose parameter appears 3 times adds 30.
        copied_ += PartsOf(parameter->second);
        if (copied_ > MostCopied)
          return declarations_.Refuse(node, "the named operators' uses copy more than " +
                                                std::to_string(MostCopied) + " terms", ResultCode::Limit);
        return parameter->second;
      }
    const std::optional<int> variable = declarations_.Variable(id);
    if (!variable) return declarations_.Refuse(node, "the variable " + Quoted(id) + " is not declared", ResultCode::Damaged);
    // Value holds the variable's index in the declarations.
    return Term{TermKind::Variable, declarations_.VariableSort(*variable), *variable, {}, {}};
  }
  if (name == "useroperator") {
    // An operator takes precedence over a constant with the same id.
    if (const pugi::xml_node declaration = declarations_.Operator(node.attribute("declaration").value()))
      return Expanded(node, declaration, [this, sort](const pugi::xml_node& def) { return Read(def, sort); });
    return UserOperator(node, sort);
  }
  if (name == "partitionelementof") return ElementOf(node);
  if (name == "empty") return Empty(node);
  if (name == "dotconstant") return Term{TermKind::Constant, declarations_.DotSort(), 0, {}, {}};
  if (name == "finiteintrangeconstant") return RangeConstant(node, sort);
  if (name == "all") {
    const std::vector<pugi::xml_node> of = ElementsOf(node);
    if (of.size() != 1) return declarations_.Refuse(node, "<all> names no single sort", ResultCode::Damaged);
    Result<int> allSort = declarations_.SortOf(of[0]);
    if (!allSort) return allSort.Error();
    // The term carries only the sort; its colours are not listed, however large the sort is.
    return Term{TermKind::All, *allSort, 0, {}, {}};
  }
  if (name == "numberof" || name == "scalarproduct") return NumberOf(node, sort);
  if (name == "add") return Sum(node, sort, TermKind::Add);
  if (name == "subtract") return Sum(node, sort, TermKind::Subtract);
  if (name == "tuple") return Tuple(node, sort);
  // Both directions become one kind of term, with the step of 1 or -1 as its Value.
  if (name == "successor") return Step(node, sort, 1);
  if (name == "predecessor") return Step(node, sort, -1);
  // These two checks only improve the message: a known element in the wrong place is reported as
  // damage, not as something unsupported.
  if (GuardElementNamed(name))
    return declarations_.Refuse(node, "<" + std::string(name) + "> is a truth value, where a colour or multiset "
                                      "belongs", ResultCode::Damaged);
  if (CountElementNamed(name))
    return declarations_.Refuse(node, "<" + std::string(name) + "> is a count, where a colour or multiset belongs",
                                ResultCode::Damaged);
  return declarations_.Refuse(node, "the term <" + std::string(name) + "> is not supported");
}

Result<Term> TermReader::UserOperator(const pugi::xml_node& node, int sort) {
  const std::string id = node.attribute("declaration").value();
  const DeclaredConstant* constant = declarations_.Constant(id);
  if (!constant) return declarations_.Refuse(node, "the constant " + Quoted(id) + " is not declared", ResultCode::Damaged);
  // The same element has two readings. With a and c as the first element of a partition, it is
  // colour 0 where the partition's sort is expected, and the set 0, 2 of the divided sort anywhere
  // else.
  if (constant->Element && sort >= 0 && sort == constant->PartitionSort)
    return Term{TermKind::Constant, sort, int64_t(constant->ElementColour), {}, {}};
  if (constant->Element) return Term{TermKind::ColourSet, constant->Sort, 0, constant->Colours, {}};
  // A plain constant was declared with exactly one colour.
  return Term{TermKind::Constant, constant->Sort, int64_t(constant->Colours[0]), {}, {}};
}

Result<Term> TermReader::ElementOf(const pugi::xml_node& node) {
  const std::string id = node.attribute("refpartition").value();
  const DeclaredPartition* partition = declarations_.PartitionNamed(id);
  if (!partition) return declarations_.Refuse(node, "the partition " + Quoted(id) + " is not declared", ResultCode::Damaged);
  Result<std::vector<pugi::xml_node>> operands = Operands(node, 1, 1);
  if (!operands) return operands.Error();
  Result<Term> of = Read((*operands)[0], partition->Divided);
  if (!of) return of;
  if (!IsColourTerm(*of))
    return declarations_.Refuse(node, "<partitionelementof> of what is no colour", ResultCode::Damaged);
  // The term takes the partition's table along, so the declarations are not needed to evaluate it:
  // colour c of the operand belongs to element ElementOf[c].
  return Term{TermKind::ElementOf, partition->Sort, 0, partition->ElementOf, {std::move(of).Value()}};
}

Result<Term> TermReader::RangeConstant(const pugi::xml_node& node, int sort) {
  const std::vector<pugi::xml_node> range = ElementsOf(node);
  const std::optional<int64_t> value = WholeNumberAttribute(node, "value");
  if (range.size() != 1 || !value)
    return declarations_.Refuse(node, "a range constant without a value and its range", ResultCode::Damaged);
  Result<int> rangeSort = declarations_.SortOf(range[0]);
  if (!rangeSort) return rangeSort.Error();
  // The constant is of the range its place expects when that range has the same bounds.
  const int of = sort >= 0 && sorts_.Same(sort, *rangeSort) ? sort : *rangeSort;
  // The kind is tested first, as Start and End mean something only for a range.
  if (sorts_[of].Kind != SortKind::IntRange || *value < sorts_[of].Start || *value > sorts_[of].End)
    return declarations_.Refuse(node, "the constant " + std::to_string(*value) + " is outside its range",
                                ResultCode::Damaged);
  // Colours count from 0, so the value is stored as its distance from the start: 5 in the range
  // 3..7 is colour 2.
  return Term{TermKind::Constant, of, *value - sorts_[of].Start, {}, {}};
}

// A count and a multiset; a constant count is kept as the term's Value.
Result<Term> TermReader::NumberOf(const pugi::xml_node& node, int sort) {
  Result<std::vector<pugi::xml_node>> operands = Operands(node, 2, 2);
  if (!operands) return operands.Error();
  Result<Term> count = Count((*operands)[0]);
  if (!count) return count;
  Result<Term> of = Read((*operands)[1], sort);
  if (!of) return of;
  // Three times x becomes Value 3 with x as the only operand. The sort is read before the operand
  // is moved away, which is in order because a braced list is evaluated from left to right.
  Term scaled{TermKind::NumberOf, of->Sort, count->Value, {}, {std::move(of).Value()}};
  // A count that has to be evaluated goes second, after the multiset, although the file has it
  // first. The second operand is thus the sign that Value is not the count; even 2 + 3 is kept
  // this way, as sums are not worked out here.
  if (count->Kind != TermKind::Number) scaled.Operands.push_back(std::move(count).Value());
  return scaled;
}

// A whole number from 0, or a term that gives one under a binding.
Result<Term> TermReader::Count(const pugi::xml_node& node) {
  if (++depth_ > MostDepth) return declarations_.Refuse(node, "the count is nested too deeply", ResultCode::Limit);
  Result<Term> count = [&]() -> Result<Term> {
    const std::string_view name = LocalName(node);
    if (name == "useroperator")
      if (const pugi::xml_node declaration = declarations_.Operator(node.attribute("declaration").value()))
        return Expanded(node, declaration, [this](const pugi::xml_node& def) { return Count(def); });
    // Null means the element is no arithmetic, and it is then tried as a colour below.
    const CountElement* element = CountElementNamed(name);
    if (element && element->Kind == TermKind::Number) {
      const std::optional<int64_t> value = WholeNumberAttribute(node, "value");
      // A count says how many tokens are meant, so a negative constant is refused here.
      if (!value || *value < 0)
        return declarations_.Refuse(node, "a <numberconstant> that is no whole number from 0", ResultCode::Damaged);
      return Term{TermKind::Number, -1, *value, {}, {}};
    }
    if (element) return CountOperation(node, element->Kind);
    // A colour may serve as a number only if its sort is an integer range; RangeValue marks the
    // change from colour to number. This is also the way a parameter of an operator gets into a
    // count.
    Result<Term> colour = Read(node, -1);
    if (!colour) return colour;
    if (!IsColourTerm(*colour) || sorts_[colour->Sort].Kind != SortKind::IntRange)
      return declarations_.Refuse(node, "<" + std::string(name) + "> is no count (a whole number, or a colour of an "
                                        "integer range)", ResultCode::Damaged);
    return Term{TermKind::RangeValue, -1, 0, {}, {std::move(colour).Value()}};
  }();
  --depth_;
  return count;
}

Result<Term> TermReader::CountOperation(const pugi::xml_node& node, TermKind kind) {
  // Only the plain cardinality takes one operand; the others, <cardinalityof> included, take two.
  const size_t arity = kind == TermKind::Cardinality ? 1 : 2;
  Result<std::vector<pugi::xml_node>> operands = Operands(node, arity, arity);
  if (!operands) return operands.Error();
  Term operation{kind, -1, 0, {}, {}};
  if (kind == TermKind::Cardinality || kind == TermKind::CardinalityOf) {
    // The multiset is read without an expected sort, and its own sort is then required of the
    // colour that is counted in it.
    Result<Term> multiset = Read((*operands)[0], -1);
    if (!multiset) return multiset;
    const int sort = multiset->Sort;
    operation.Operands.push_back(std::move(multiset).Value());
    if (kind == TermKind::Cardinality) return operation;
    Result<Term> colour = Read((*operands)[1], sort);
    if (!colour) return colour;
    if (!IsColourTerm(*colour))
      return declarations_.Refuse((*operands)[1], "<cardinalityof> of what is no colour", ResultCode::Damaged);
    operation.Operands.push_back(std::move(colour).Value());
    return operation;
  }
  // What is left is addition, subtraction or multiplication, whose operands are counts themselves
  // and may nest.
  for (const pugi::xml_node& operand : *operands) {
    Result<Term> count = Count(operand);
    if (!count) return count;
    operation.Operands.push_back(std::move(count).Value());
  }
  return operation;
}

// No colour at all: none of the sort, as numberof 0 of every colour.
Result<Term> TermReader::Empty(const pugi::xml_node& node) {
  const std::vector<pugi::xml_node> of = ElementsOf(node);
  if (of.size() != 1) return declarations_.Refuse(node, "<empty> names no single sort", ResultCode::Damaged);
  Result<int> sort = declarations_.SortOf(of[0]);
  if (!sort) return sort.Error();
  // This is the form NumberOf gives a constant count, Value 0 and one operand, so no kind of its
  // own is needed. The <all> inside keeps the sort, which a term without operands would have to
  // state separately.
  return Term{TermKind::NumberOf, *sort, 0, {}, {Term{TermKind::All, *sort, 0, {}, {}}}};
}

// The read function passed in is that of the caller, Guard, Read or Count, so the definition is
// read as what the place of the use requires.
Result<Term> TermReader::Expanded(const pugi::xml_node& use, const pugi::xml_node& declaration,
                                  const std::function<Result<Term>(const pugi::xml_node&)>& read) {
  const std::vector<pugi::xml_node> parameters = ElementsOf(declaration.child("parameter"));
  const std::vector<pugi::xml_node> definition = ElementsOf(declaration.child("def"));
  const std::string id = declaration.attribute("id").value();
  if (definition.size() != 1)
    return declarations_.Refuse(declaration, "the named operator " + Quoted(id) + " has no single definition",
                                ResultCode::Damaged);
  // A use must have exactly as many operands as there are parameters; the loop below pairs them by
  // position.
  Result<std::vector<pugi::xml_node>> operands = Operands(use, parameters.size(), parameters.size());
  if (!operands) return operands.Error();
  std::unordered_map<std::string, Term> bound;
  for (size_t i = 0; i < parameters.size(); ++i) {
    const std::vector<pugi::xml_node> sortOf = ElementsOf(parameters[i]);
    if (LocalName(parameters[i]) != "variabledecl" || sortOf.size() != 1)
      return declarations_.Refuse(parameters[i], "a parameter of " + Quoted(id) + " that is no variable of a sort",
                                  ResultCode::Damaged);
    Result<int> sort = declarations_.SortOf(sortOf[0]);
    if (!sort) return sort.Error();
    // Operands are read before the new parameters come into force, so they see those of the
    // surrounding operator. If f(x) uses g(x), the operand of g is already the term that x stands
    // for in f.
    Result<Term> operand = Read((*operands)[i], *sort);
    if (!operand) return operand;
    bound.emplace(parameters[i].attribute("id").value(), std::move(operand).Value());
  }
  // This is pushed even when there are no parameters, so that a definition does not see those of
  // the operator it is used in.
  parameters_.push_back(std::move(bound));
  // The result is held while the parameters are removed, so that they are gone after a failure
  // too.
  Result<Term> expanded = read(definition[0]);
  parameters_.pop_back();
  return expanded;
}

Result<Term> TermReader::Sum(const pugi::xml_node& node, int sort, TermKind kind) {
  Result<std::vector<pugi::xml_node>> operands = Operands(node, kind == TermKind::Add ? 1 : 2, SIZE_MAX);
  if (!operands) return operands.Error();
  Term sum{kind, sort, 0, {}, {}};
  for (const pugi::xml_node& operand : *operands) {
    Result<Term> read = Read(operand, sum.Sort);
    if (!read) return read;
    // Without an expected sort the first operand decides: if x has sort 2, the remaining operands
    // must be of sort 2 as well. An element of a partition further on is then read to fit that
    // sort.
    sum.Sort = read->Sort;
    sum.Operands.push_back(std::move(read).Value());
  }
  return sum;
}

Result<Term> TermReader::Step(const pugi::xml_node& node, int sort, int64_t steps) {
  Result<std::vector<pugi::xml_node>> operands = Operands(node, 1, 1);
  if (!operands) return operands.Error();
  Result<Term> of = Read((*operands)[0], sort);
  if (!of) return of;
  const ColourSort& ofSort = sorts_[of->Sort];
  // Only a single colour of a cyclic enumeration has a next and a previous one; multisets, ranges
  // and finite enumerations are refused.
  if (!IsColourTerm(*of) || ofSort.Kind != SortKind::Enumeration || !ofSort.Cyclic)
    return declarations_.Refuse(node, "<" + std::string(LocalName(node)) + "> of what is no colour of a cyclic "
                                      "enumeration (sort " + SortName(of->Sort) + ")", ResultCode::Damaged);
  // The sort is copied out before the operand is moved into the new term.
  const int stepSort = of->Sort;
  return Term{TermKind::Successor, stepSort, steps, {}, {std::move(of).Value()}};
}

// A tuple of the product sort expected, or, where none is, of the first product whose
// components are the operands' sorts.
Result<Term> TermReader::Tuple(const pugi::xml_node& node, int sort) {
  Result<std::vector<pugi::xml_node>> operands = Operands(node, 1, SIZE_MAX);
  if (!operands) return operands.Error();
  // A tuple of one is its one colour, as some files write a colour of a sort that is no product.
  if (operands->size() == 1 && (sort < 0 || sorts_[sort].Kind != SortKind::Product)) return Read((*operands)[0], sort);
  const bool expected = sort >= 0 && sorts_[sort].Kind == SortKind::Product;
  // The sizes must agree before the loop below uses the operands' positions to index the
  // components.
  if (expected && sorts_[sort].Components.size() != operands->size())
    return declarations_.Refuse(node, "a tuple of " + std::to_string(operands->size()) + " where the sort " +
                                          SortName(sort) + " has " + std::to_string(sorts_[sort].Components.size()) +
                                          " components", ResultCode::Damaged);
  Term tuple{TermKind::Tuple, expected ? sort : -1, 0, {}, {}};
  for (size_t i = 0; i < operands->size(); ++i) {
    // Handing down the component's sort lets an operand such as a partition element take the right
    // reading, and Read refuses one that does not fit.
    Result<Term> read = Read((*operands)[i], expected ? sorts_[sort].Components[i] : -1);
    if (!read) return read;
    tuple.Operands.push_back(std::move(read).Value());
  }
  // This runs only when no product was expected. The lowest-numbered product that fits is taken,
  // and the loop ends as soon as it is found.
  for (int s = 0; tuple.Sort < 0 && s < sorts_.Count(); ++s) {
    if (sorts_[s].Kind != SortKind::Product || sorts_[s].Components.size() != tuple.Operands.size()) continue;
    bool same = true;
    // The component lists have equal length here, as the line before the loop skips the others.
    for (size_t i = 0; i < tuple.Operands.size(); ++i) same &= sorts_.Same(sorts_[s].Components[i], tuple.Operands[i].Sort);
    if (same) tuple.Sort = s;
  }
  if (tuple.Sort < 0) return declarations_.Refuse(node, "a tuple of no declared product sort", ResultCode::Damaged);
  return tuple;
}

// Takes the terms out of their <subterm> wrappers in document order, so callers may rely on
// positions. Callers that index the result pass a lower bound that guarantees the entries they
// use.
Result<std::vector<pugi::xml_node>> TermReader::Operands(const pugi::xml_node& node, size_t least, size_t most) const {
  std::vector<pugi::xml_node> operands;
  for (const pugi::xml_node& subterm : ElementsOf(node)) {
    const std::vector<pugi::xml_node> inner = ElementsOf(subterm);
    if (LocalName(subterm) != "subterm" || inner.size() != 1)
      return declarations_.Refuse(subterm, "an operand of <" + std::string(LocalName(node)) +
                                               "> that is no <subterm> of one term", ResultCode::Damaged);
    operands.push_back(inner[0]);
  }
  if (operands.size() < least || operands.size() > most)
    return declarations_.Refuse(node, "<" + std::string(LocalName(node)) + "> with " +
                                          std::to_string(operands.size()) + " operands", ResultCode::Damaged);
  return operands;
}

}  // namespace zandorim
