/*
 * Parses a property file and turns its formulas into Property values, in file order. One
 * FormulaReader is built from the net's ids and serves all properties: Read settles the outer
 * shape, then Predicate, Temporal and Integer call each other down the XML tree, adding operands
 * to the Formula before the node that refers to them. Failures have two reaches. A fault of the
 * file or of a property's id refuses everything, while an unsupported formula is thrown as
 * Unsupported, caught in Read and noted in that property alone.
 */
#include "PropertySetReader.h"

#include <optional>
#include <pugixml.hpp>
#include <unordered_map>

#include "XmlNames.h"
#include "base/PrintableText.h"
#include "base/WholeNumber.h"
#include "files/SafeFile.h"

namespace zandorim {

namespace {

constexpr int MostDepth = 200;                  // deeper formulas are not answered
constexpr int64_t LargestConstant = 1LL << 40;  // sums of such stay far inside 64 bits

// The one exception of the reader, thrown and caught inside FormulaReader only: a formula is
// read by recursion as deep as it is nested, and any part that is not supported gives the
// whole property up. Unwinding to Read, its one edge, says that once instead of at every level.
struct Unsupported {
  // Ends up as the property's Unsupported text, so it should make sense without the formula at
  // hand.
  std::string Reason;
};

// The id tables are filled in the constructor and only read afterwards, so nothing carries over
// from one property to the next.
class FormulaReader {
 public:
  FormulaReader(const PnmlImport& net, PropertyGrammar grammar) : temporal_(grammar == PropertyGrammar::Temporal) {
    // Index i of the import becomes number i + 1, so Places[0] is entered as {1}. With emplace the
    // first of two equal ids wins.
    for (size_t i = 0; i < net.Places.size(); ++i) places_.emplace(net.Places[i].Id, std::vector<int>{int(i) + 1});
    for (size_t i = 0; i < net.Transitions.size(); ++i)
      transitions_.emplace(net.Transitions[i].Id, std::vector<int>{int(i) + 1});
    // A coloured place stands for its places, which may be none left; so for transitions.
    if (net.Unfolded) {
      // Assignment, unlike emplace, replaces an entry: a coloured id that equals the id of an
      // unfolded place stands for the whole group. Members are taken over as they are, without
      // adding 1.
      for (const zandorim::UnfoldingMap::Group& group : net.Unfolded->Places) places_[group.Id] = group.Members;
      for (const zandorim::UnfoldingMap::Group& group : net.Unfolded->Transitions) transitions_[group.Id] = group.Members;
    }
  }

  // Reads the <formula> element into the property; an unsupported part sets Unsupported.
  void Read(const pugi::xml_node& formula, Property& property) {
    try {
      // A temporal formula is kept whole, negations included; the reshaping below serves the
      // reachability grammar alone.
      if (temporal_) {
        property.Kind = PropertyKind::Temporal;
        Predicate(OnlyChild(formula), property.Predicate, 0);
        return;
      }
      pugi::xml_node top = OnlyChild(formula);
      bool negated = false;
      // Leading negations are stripped and only their parity is kept, so two of them around
      // <exists-path> leave it unchanged.
      while (LocalName(top) == "negation") {
        negated = !negated;
        top = OnlyChild(top);
      }
      const std::string_view kind = LocalName(top);
      // A bound is a number and has no negation; a negated <place-bound> falls through to the
      // refusal below.
      if (kind == "place-bound" && !negated) {
        property.Kind = PropertyKind::PlaceBound;
        property.BoundPlaces = Names(top, "place", places_, "place");
        return;
      }
      const bool exists = kind == "exists-path";
      if (!exists && kind != "all-paths") throw Unsupported{"<" + std::string(kind) + "> is not supported"};
      const pugi::xml_node temporal = OnlyChild(top);
      const std::string_view expected = exists ? "finally" : "globally";
      if (LocalName(temporal) != expected)
        throw Unsupported{"<" + std::string(kind) + "> over <" + std::string(LocalName(temporal)) + "> is not supported"};
      // not EF p is AG not p, and not AG p is EF not p.
      property.Kind = exists != negated ? PropertyKind::ExistsFinally : PropertyKind::AllGlobally;
      // For a negated EF p, exists and negated are both true, so the kind is AllGlobally and p
      // gets a Not on top. The Not is added after p because it refers to p by the number Predicate
      // returned.
      const uint32_t predicate = Predicate(OnlyChild(temporal), property.Predicate, 0);
      if (negated) property.Predicate.Add({FormulaKind::Not, 0, {}, {predicate}});
    } catch (const Unsupported& unsupported) {
      property.Unsupported = unsupported.Reason;
      // Nodes added before the throw are dropped, so no half-read formula stays in the property.
      property.Predicate = Formula();
    }
  }

 private:
  // Text and comments between elements are skipped, so white space in the file never counts as an
  // operand.
  static std::vector<pugi::xml_node> Elements(const pugi::xml_node& node) {
    std::vector<pugi::xml_node> elements;
    for (pugi::xml_node child : node.children())
      if (child.type() == pugi::node_element) elements.push_back(child);
    return elements;
  }
  static pugi::xml_node OnlyChild(const pugi::xml_node& node) {
    const std::vector<pugi::xml_node> elements = Elements(node);
    if (elements.size() != 1)
      throw Unsupported{"<" + std::string(LocalName(node)) + "> with " + std::to_string(elements.size()) +
                        " operands"};
    return elements.front();
  }
  // Collects the numbers behind a list of ids, in file order. A single unknown id or foreign
  // element gives up the whole property, since leaving it out would change what the formula means.
  static std::vector<int> Names(const pugi::xml_node& node, std::string_view element,
                                const std::unordered_map<std::string, std::vector<int>>& table, const char* what) {
    std::vector<int> numbers;
    const std::vector<pugi::xml_node> elements = Elements(node);
    for (const pugi::xml_node& child : elements) {
      if (LocalName(child) != element)
        throw Unsupported{"<" + std::string(LocalName(child)) + "> inside <" + std::string(LocalName(node)) + ">"};
      const std::string id(Trim(child.child_value()));
      const auto found = table.find(id);
      if (found == table.end()) throw Unsupported{"\"" + id + "\" names no " + what + " of the net"};
      // One coloured id may add several numbers or none, and an id listed twice adds its numbers
      // twice.
      numbers.insert(numbers.end(), found->second.begin(), found->second.end());
    }
    // The elements are tested, not the numbers: a coloured place with no places left rightly
    // yields an empty list, whereas a list without ids is a fault.
    if (elements.empty()) throw Unsupported{"<" + std::string(LocalName(node)) + "> names no " + what};
    return numbers;
  }
  // Checks the number of operands before reading them, then reads them one level deeper. Their
  // order is kept, which matters for implication, difference and the ordered comparisons.
  std::vector<uint32_t> Operands(const pugi::xml_node& node, Formula& f, int depth, bool integers, size_t least,
                                 size_t most) {
    const std::vector<pugi::xml_node> elements = Elements(node);
    if (elements.size() < least || elements.size() > most)
      throw Unsupported{"<" + std::string(LocalName(node)) + "> with " + std::to_string(elements.size()) +
                        " operands"};
    std::vector<uint32_t> children;
    for (const pugi::xml_node& e : elements)
      children.push_back(integers ? Integer(e, f, depth + 1) : Predicate(e, f, depth + 1));
    return children;
  }

  // Returns the number of the node added for this element. The depth check comes first, so the
  // recursion, and with it the stack, stays bounded however deeply the file nests.
  uint32_t Predicate(const pugi::xml_node& node, Formula& f, int depth) {
    if (depth > MostDepth) throw Unsupported{"the formula is nested too deeply"};
    // Integers says whether the operands are read by Integer or by Predicate; Least and Most bound
    // their number, both inclusive. A conjunction of one operand is accepted, an implication of
    // three is not.
    struct Connective {
      std::string_view Name;
      FormulaKind Kind;
      bool Integers;
      size_t Least, Most;
    };
    static constexpr Connective Connectives[] = {
        {"negation", FormulaKind::Not, false, 1, 1},
        {"conjunction", FormulaKind::And, false, 1, SIZE_MAX},
        {"disjunction", FormulaKind::Or, false, 1, SIZE_MAX},
        {"exclusive-disjunction", FormulaKind::Xor, false, 2, 2},
        {"implication", FormulaKind::Implies, false, 2, 2},
        {"equivalence", FormulaKind::Equivalent, false, 2, 2},
        {"integer-lt", FormulaKind::IntegerLess, true, 2, 2},
        {"integer-le", FormulaKind::IntegerLessOrEqual, true, 2, 2},
        {"integer-eq", FormulaKind::IntegerEqual, true, 2, 2},
        {"integer-ne", FormulaKind::IntegerNotEqual, true, 2, 2},
        {"integer-gt", FormulaKind::IntegerGreater, true, 2, 2},
        {"integer-ge", FormulaKind::IntegerGreaterOrEqual, true, 2, 2},
    };
    const std::string_view name = LocalName(node);
    if (name == "true" || name == "false" || name == "deadlock") {
      if (!Elements(node).empty()) throw Unsupported{"<" + std::string(name) + "> with operands"};
      return f.Add({name == "true" ? FormulaKind::True : name == "false" ? FormulaKind::False : FormulaKind::Deadlock, 0, {}, {}});
    }
    // Without the temporal grammar this step is skipped, so an <exists-path> inside a predicate
    // reaches the last line and is refused.
    if (temporal_)
      if (const std::optional<uint32_t> temporal = Temporal(node, f, depth)) return *temporal;
    if (name == "is-fireable")
      return f.Add({FormulaKind::Fireable, 0, Names(node, "transition", transitions_, "transition"), {}});
    for (const Connective& c : Connectives) {
      if (c.Name != name) continue;
      std::vector<uint32_t> children = Operands(node, f, depth, c.Integers, c.Least, c.Most);
      return f.Add({c.Kind, 0, {}, std::move(children)});
    }
    throw Unsupported{"<" + std::string(name) + "> is not supported"};
  }

  // A path quantifier or a temporal operator, with its operands; nullopt for another element.
  std::optional<uint32_t> Temporal(const pugi::xml_node& node, Formula& f, int depth) {
    // These operators take exactly one operand. A nullopt return means that the element is not
    // temporal and leaves Predicate to try its other elements; a faulty temporal element throws
    // instead.
    static constexpr std::pair<std::string_view, FormulaKind> Operators[] = {
        {"exists-path", FormulaKind::ExistsPath}, {"all-paths", FormulaKind::AllPaths},
        {"next", FormulaKind::Next},              {"finally", FormulaKind::Finally},
        {"globally", FormulaKind::Globally},
    };
    const std::string_view name = LocalName(node);
    for (const auto& [element, kind] : Operators)
      if (element == name) return f.Add({kind, 0, {}, Operands(node, f, depth, false, 1, 1)});
    if (name != "until") return std::nullopt;
    // Child finds the first element of a name, so the count of 2 is what excludes a repeated
    // <before> or a third element.
    const pugi::xml_node before = Child(node, "before"), reach = Child(node, "reach");
    if (!before || !reach || Elements(node).size() != 2) throw Unsupported{"<until> without <before> and <reach>"};
    // <before> and <reach> are mere wrappers: their contents count as one level below <until>,
    // though they lie two levels down in the XML.
    const uint32_t first = Predicate(OnlyChild(before), f, depth + 1);
    const uint32_t second = Predicate(OnlyChild(reach), f, depth + 1);
    return f.Add({FormulaKind::Until, 0, {}, {first, second}});
  }

  // The counterpart of Predicate for operands that are numbers; it shares the depth limit, as sums
  // can be nested too.
  uint32_t Integer(const pugi::xml_node& node, Formula& f, int depth) {
    if (depth > MostDepth) throw Unsupported{"the formula is nested too deeply"};
    const std::string_view name = LocalName(node);
    if (name == "integer-constant") {
      const std::string_view text = Trim(node.child_value());
      const std::optional<int64_t> value = WholeNumber<int64_t>(text);
      // The limits are inclusive: 1099511627776, which is 2^40, is accepted and 1099511627777 is
      // not. Text that WholeNumber cannot read is refused here as well.
      if (!value || *value > LargestConstant || *value < -LargestConstant)
        throw Unsupported{"the constant \"" + std::string(text) + "\" is not supported"};
      return f.Add({FormulaKind::Constant, *value, {}, {}});
    }
    if (name == "tokens-count") return f.Add({FormulaKind::TokenCount, 0, Names(node, "place", places_, "place"), {}});
    if (name == "integer-sum" || name == "integer-difference") {
      // With at most 1000 operands, a sum of constants stays below 2^50, as 1000 is less than
      // 2^10. A single operand is allowed, for a difference too.
      std::vector<uint32_t> children = Operands(node, f, depth, true, 1, 1000);
      return f.Add({name == "integer-sum" ? FormulaKind::Sum : FormulaKind::Difference, 0, {}, std::move(children)});
    }
    throw Unsupported{"<" + std::string(name) + "> is not supported as an integer"};
  }

  bool temporal_;
  std::unordered_map<std::string, std::vector<int>> places_, transitions_;
};

}  // namespace

Result<std::vector<Property>> ReadPropertySet(std::string_view text, const PnmlImport& net, PropertyGrammar grammar) {
  pugi::xml_document document;
  // The length is passed along, so text needs no terminating null. Names and values read below
  // point into the document, so what a property keeps is copied into strings.
  const pugi::xml_parse_result parsed =
      document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
  if (!parsed) return Failed(ResultCode::Damaged, std::string("not well-formed XML (") + parsed.description() + ")");
  const pugi::xml_node root = document.document_element();
  if (LocalName(root) != "property-set")
    return Failed(ResultCode::Damaged, "not a property set: the document is <" + std::string(root.name()) + ">");
  std::vector<Property> properties;
  FormulaReader reader(net, grammar);
  for (pugi::xml_node node : root.children()) {
    // Other elements beside the properties are passed over without a fault.
    if (node.type() != pugi::node_element || LocalName(node) != "property") continue;
    Property property;
    // A missing <id> gives an empty node and thus empty text, so it is refused like a blank one.
    property.Id = std::string(Trim(Child(node, "id").child_value()));
    if (property.Id.empty()) return Failed(ResultCode::Damaged, "a property without an id");
    // An id is printed at the start of its answer's line: one that cannot be printed as it is
    // could forge another answer.
    if (!zandorim::PrintsAsItIs(property.Id))
      return Failed(ResultCode::Damaged, "the property id " + Quoted(property.Id) +
                                             " holds a control character; an id is printed on one line");
    // A missing formula costs only this property its answer, unlike a missing id, without which no
    // answer could be assigned.
    const pugi::xml_node formula = Child(node, "formula");
    if (!formula)
      property.Unsupported = "the property has no formula";
    else
      reader.Read(formula, property);
    properties.push_back(std::move(property));
  }
  return properties;
}

Result<std::vector<Property>> ReadPropertySetFile(const std::string& path, const PnmlImport& net,
                                                  PropertyGrammar grammar) {
  std::string text;
  // A failure to read is passed on as it stands; the faults of ReadPropertySet, which does not
  // know the path, go through InFile.
  if (Result<> read = ReadWholeFile(path, text); !read) return std::move(read).Error();
  Result<std::vector<Property>> properties = ReadPropertySet(text, net, grammar);
  if (!properties) return InFile(path, std::move(properties).Error());
  return properties;
}

}  // namespace zandorim
