#include "PropertySetReader.h"

#include <pugixml.hpp>
#include <unordered_map>

#include "XmlNames.h"
#include "base/WholeNumber.h"
#include "files/SafeFile.h"

namespace {

constexpr int MostDepth = 200;                  // deeper formulas are not answered
constexpr int64_t LargestConstant = 1LL << 40;  // sums of such stay far inside 64 bits

struct Unsupported {
  std::string Reason;
};

class FormulaReader {
 public:
  explicit FormulaReader(const PnmlImport& net) {
    for (size_t i = 0; i < net.Places.size(); ++i) places_.emplace(net.Places[i].Id, int(i) + 1);
    for (size_t i = 0; i < net.Transitions.size(); ++i) transitions_.emplace(net.Transitions[i].Id, int(i) + 1);
  }

  // Reads the <formula> element into the property; an unsupported part sets Unsupported.
  void Read(const pugi::xml_node& formula, Property& property) {
    try {
      pugi::xml_node top = OnlyChild(formula);
      bool negated = false;
      while (LocalName(top) == "negation") {
        negated = !negated;
        top = OnlyChild(top);
      }
      const std::string_view kind = LocalName(top);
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
      const uint32_t predicate = Predicate(OnlyChild(temporal), property.Predicate, 0);
      if (negated) property.Predicate.Add({FormulaKind::Not, 0, {}, {predicate}});
    } catch (const Unsupported& unsupported) {
      property.Unsupported = unsupported.Reason;
      property.Predicate = Formula();
    }
  }

 private:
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
  static std::vector<int> Names(const pugi::xml_node& node, std::string_view element,
                                const std::unordered_map<std::string, int>& table, const char* what) {
    std::vector<int> numbers;
    for (const pugi::xml_node& child : Elements(node)) {
      if (LocalName(child) != element)
        throw Unsupported{"<" + std::string(LocalName(child)) + "> inside <" + std::string(LocalName(node)) + ">"};
      const std::string id(Trim(child.child_value()));
      const auto found = table.find(id);
      if (found == table.end()) throw Unsupported{"\"" + id + "\" names no " + what + " of the net"};
      numbers.push_back(found->second);
    }
    if (numbers.empty()) throw Unsupported{"<" + std::string(LocalName(node)) + "> names no " + what};
    return numbers;
  }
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

  uint32_t Predicate(const pugi::xml_node& node, Formula& f, int depth) {
    if (depth > MostDepth) throw Unsupported{"the formula is nested too deeply"};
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
    if (name == "is-fireable")
      return f.Add({FormulaKind::Fireable, 0, Names(node, "transition", transitions_, "transition"), {}});
    for (const Connective& c : Connectives) {
      if (c.Name != name) continue;
      std::vector<uint32_t> children = Operands(node, f, depth, c.Integers, c.Least, c.Most);
      return f.Add({c.Kind, 0, {}, std::move(children)});
    }
    throw Unsupported{"<" + std::string(name) + "> is not supported"};
  }

  uint32_t Integer(const pugi::xml_node& node, Formula& f, int depth) {
    if (depth > MostDepth) throw Unsupported{"the formula is nested too deeply"};
    const std::string_view name = LocalName(node);
    if (name == "integer-constant") {
      const std::string_view text = Trim(node.child_value());
      const std::optional<int64_t> value = WholeNumber<int64_t>(text);
      if (!value || *value > LargestConstant || *value < -LargestConstant)
        throw Unsupported{"the constant \"" + std::string(text) + "\" is not supported"};
      return f.Add({FormulaKind::Constant, *value, {}, {}});
    }
    if (name == "tokens-count") return f.Add({FormulaKind::TokenCount, 0, Names(node, "place", places_, "place"), {}});
    if (name == "integer-sum" || name == "integer-difference") {
      std::vector<uint32_t> children = Operands(node, f, depth, true, 1, 1000);
      return f.Add({name == "integer-sum" ? FormulaKind::Sum : FormulaKind::Difference, 0, {}, std::move(children)});
    }
    throw Unsupported{"<" + std::string(name) + "> is not supported as an integer"};
  }

  std::unordered_map<std::string, int> places_, transitions_;
};

}  // namespace

PropertySetRead ReadPropertySet(std::string_view text, const PnmlImport& net) {
  PropertySetRead result;
  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
  if (!parsed) {
    result.Error = std::string("not well-formed XML (") + parsed.description() + ")";
    return result;
  }
  const pugi::xml_node root = document.document_element();
  if (LocalName(root) != "property-set") {
    result.Error = "not a property set: the document is <" + std::string(root.name()) + ">";
    return result;
  }
  FormulaReader reader(net);
  for (pugi::xml_node node : root.children()) {
    if (node.type() != pugi::node_element || LocalName(node) != "property") continue;
    Property property;
    property.Id = std::string(Trim(Child(node, "id").child_value()));
    if (property.Id.empty()) {
      result.Error = "a property without an id";
      return result;
    }
    const pugi::xml_node formula = Child(node, "formula");
    if (!formula)
      property.Unsupported = "the property has no formula";
    else
      reader.Read(formula, property);
    result.Properties.push_back(std::move(property));
  }
  return result;
}

PropertySetRead ReadPropertySetFile(const std::string& path, const PnmlImport& net) {
  std::string text;
  if (const FileResult read = ReadWholeFile(path, text); !read) {
    PropertySetRead result;
    result.Error = read.Message();
    return result;
  }
  PropertySetRead result = ReadPropertySet(text, net);
  if (!result.Error.empty()) result.Error = path + ": " + result.Error;
  return result;
}
