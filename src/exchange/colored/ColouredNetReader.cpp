/*
 * Turns the XML of a symmetric net into a ColouredNet in stages that must run in this order. Walk
 * gathers the declarations and nodes of the net and its pages, SortDeclarations turns the
 * declarations into sorts and variables, and the nodes are then read, with TermReader reading
 * markings, guards and inscriptions against those sorts. Places, transitions and references share
 * one id table, through which arcs find their ends. The first problem ends the reading, and the
 * partly built net is dropped.
 */
#include "colored/ColouredNetReader.h"

#include <unordered_map>

#include "base/PrintableText.h"
#include "colored/SortDeclarations.h"
#include "colored/TermReader.h"
#include "colored/XmlElements.h"

namespace zandorim {

namespace {

// Only the first <net> under the root is taken. A root other than <pnml> gives an empty node,
// whose attributes read as empty text.
pugi::xml_node FirstNet(const pugi::xml_document& document) {
  const pugi::xml_node root = document.document_element();
  if (LocalName(root) != "pnml") return {};
  return Child(root, "net");
}

// The one term inside a label's <structure>, or an empty node.
pugi::xml_node StructureOf(const pugi::xml_node& label) {
  const std::vector<pugi::xml_node> inside = ElementsOf(Child(label, "structure"));
  return inside.size() == 1 ? inside[0] : pugi::xml_node();
}

// These are passed over wherever they stand; Place and Transition fetch the text of <name>
// themselves.
bool IsAnnotation(std::string_view name) { return name == "name" || name == "graphics" || name == "toolspecific"; }

// A reader serves for one net only, since Read moves net_ out at its end.
class NetReader {
 public:
  NetReader(std::string_view text) : lines_(text), declarations_(net_.Sorts, lines_), terms_(declarations_, net_.Sorts) {}

  Result<ColouredNet> Read(const pugi::xml_node& net);

 private:
  // What an id stands for: a node by its index among the places or the transitions, or another id
  // still to be followed.
  struct NodeRef {
    bool Place = true;
    int Index = -1;   // -1: a reference, to Ref
    std::string Ref;
  };
  Result<> Walk(const pugi::xml_node& parent, std::vector<pugi::xml_node>& declarations,
                std::vector<pugi::xml_node>& nodes);
  Result<> Place(const pugi::xml_node& place);
  Result<> Transition(const pugi::xml_node& transition);
  Result<> Arc(const pugi::xml_node& arc);
  Result<> AddId(const pugi::xml_node& node, NodeRef ref);
  const NodeRef* Resolve(const std::string& id) const;
  Failure Unsupported(const pugi::xml_node& node, const std::string& inside) const {
    return declarations_.Refuse(node, "<" + std::string(LocalName(node)) + "> " + inside + " is not supported");
  }

  // The order of these members matters: declarations_ is built from net_.Sorts and lines_, and
  // terms_ from declarations_, so those must be constructed first.
  ColouredNet net_;
  XmlLines lines_;
  SortDeclarations declarations_;
  TermReader terms_;
  std::unordered_map<std::string, NodeRef> ids_;
};

Result<ColouredNet> NetReader::Read(const pugi::xml_node& net) {
  std::vector<pugi::xml_node> declarations, nodes;
  if (Result<> walked = Walk(net, declarations, nodes); !walked) return walked.Error();
  // The declarations of the net and its pages are read before the first node, so a place may use a
  // sort that is declared further down or on another page.
  if (Result<> declared = declarations_.Read(declarations); !declared) return declared.Error();
  net_.Variables = declarations_.Variables();
  // Places and transitions first, so that arcs may come before the nodes they join.
  for (const bool arcs : {false, true}) {
    for (const pugi::xml_node& node : nodes) {
      const std::string_view name = LocalName(node);
      // The first round skips arcs and the second takes nothing else. By the second round ids_ is
      // complete, and the pointers Resolve gives out stay valid because nothing is added any more.
      if ((name == "arc") != arcs) continue;
      Result<> read = name == "place"        ? Place(node)
                      : name == "transition" ? Transition(node)
                      : name == "arc"        ? Arc(node)
                                             : AddId(node, {name == "referencePlace", -1, node.attribute("ref").value()});
      if (!read) return read.Error();
    }
  }
  return std::move(net_);
}

// The declarations and the nodes of the net and its pages, in document order.
Result<> NetReader::Walk(const pugi::xml_node& parent, std::vector<pugi::xml_node>& declarations,
                         std::vector<pugi::xml_node>& nodes) {
  // Pages are entered by recursion and leave no trace in the result: their nodes join the same two
  // lists as those of the net itself.
  for (const pugi::xml_node& node : ElementsOf(parent)) {
    const std::string_view name = LocalName(node);
    if (name == "page") {
      if (Result<> walked = Walk(node, declarations, nodes); !walked) return walked;
    } else if (name == "declaration") {
      const pugi::xml_node list = StructureOf(node);
      if (LocalName(list) != "declarations") return Unsupported(node, "without <structure><declarations>");
      declarations.push_back(list);
    } else if (name == "place" || name == "transition" || name == "arc" || name == "referencePlace" ||
               name == "referenceTransition") {
      nodes.push_back(node);
    } else if (!IsAnnotation(name)) {
      return Unsupported(node, "in a symmetric net");
    }
  }
  return {};
}

// Places, transitions and references share these ids, so a transition with the id of a place is
// refused as well. Ids of arcs are not entered, as nothing refers to an arc.
Result<> NetReader::AddId(const pugi::xml_node& node, NodeRef ref) {
  const std::string id = node.attribute("id").value();
  if (id.empty() || !ids_.emplace(id, std::move(ref)).second)
    return declarations_.Refuse(node, "<" + std::string(LocalName(node)) + "> without an id, or with the id of "
                                      "another: " + Quoted(id), ResultCode::Damaged);
  return {};
}

Result<> NetReader::Place(const pugi::xml_node& node) {
  ColouredPlace place{node.attribute("id").value(), std::string(Trim(Child(Child(node, "name"), "text").child_value())), 0, {}};
  // The sort is read before the other children, whatever their order in the file, because the
  // initial marking is checked against it.
  const pugi::xml_node type = StructureOf(Child(node, "type"));
  if (!type) return declarations_.Refuse(node, "place " + Quoted(place.Id) + " has no sort", ResultCode::Damaged);
  Result<int> sort = declarations_.SortOf(type);
  if (!sort) return sort.Error();
  place.Sort = *sort;
  for (const pugi::xml_node& child : ElementsOf(node)) {
    const std::string_view name = LocalName(child);
    if (name == "hlinitialMarking") {
      Result<Term> initial = terms_.Multiset(StructureOf(child), place.Sort);
      if (!initial) return initial.Error();
      std::vector<int> variables;
      // An initial marking is fixed before a transition could bind a variable, so a term with one
      // has no value here.
      CollectVariables(*initial, variables);
      if (!variables.empty())
        return declarations_.Refuse(child, "the initial marking of " + Quoted(place.Id) + " uses a variable",
                                    ResultCode::Damaged);
      place.Initial = std::move(initial).Value();
    } else if (name != "type" && !IsAnnotation(name)) {
      return Unsupported(child, "in place " + Quoted(place.Id));
    }
  }
  // The index is the number of places so far, so the id must be entered before the place is
  // appended: the first place gets 0, the second 1.
  if (Result<> added = AddId(node, {true, int(net_.Places.size()), {}}); !added) return added;
  net_.Places.push_back(std::move(place));
  return {};
}

Result<> NetReader::Transition(const pugi::xml_node& node) {
  ColouredTransition transition{node.attribute("id").value(), std::string(Trim(Child(Child(node, "name"), "text").child_value())), {}};
  for (const pugi::xml_node& child : ElementsOf(node)) {
    const std::string_view name = LocalName(child);
    if (name == "condition") {
      const pugi::xml_node structure = StructureOf(child);
      if (!structure) return declarations_.Refuse(child, "a guard without one term", ResultCode::Damaged);
      // Sorts need no passing here: a guard is a truth value, and the terms it compares settle
      // their sorts between themselves.
      Result<Term> guard = terms_.Guard(structure);
      if (!guard) return guard.Error();
      transition.Guard = std::move(guard).Value();
    } else if (!IsAnnotation(name)) {
      return Unsupported(child, "in transition " + Quoted(transition.Id));
    }
  }
  if (Result<> added = AddId(node, {false, int(net_.Transitions.size()), {}}); !added) return added;
  net_.Transitions.push_back(std::move(transition));
  return {};
}

Result<> NetReader::Arc(const pugi::xml_node& node) {
  const std::string id = node.attribute("id").value();
  const NodeRef* source = Resolve(node.attribute("source").value());
  const NodeRef* target = Resolve(node.attribute("target").value());
  // The ends are compared after references are followed, so an arc from a reference place to a
  // transition counts as one from the place behind it. Two places, two transitions or an unknown
  // id are refused.
  if (!source || !target || source->Place == target->Place)
    return declarations_.Refuse(node, "arc " + Quoted(id) + " does not join a place and a transition",
                                ResultCode::Damaged);
  // Stored as place, transition and whether the place is the source, whichever way the arc points.
  // An arc from transition 2 to place 5 becomes 5, 2, false.
  ColouredArc arc{source->Place ? source->Index : target->Index, source->Place ? target->Index : source->Index,
                  source->Place, {}};
  // The inscription must be a multiset over the sort of the arc's place, which is known since
  // places were read in the round before.
  const int sort = net_.Places[size_t(arc.Place)].Sort;
  bool inscribed = false;
  for (const pugi::xml_node& child : ElementsOf(node)) {
    const std::string_view name = LocalName(child);
    if (name == "hlinscription") {
      Result<Term> inscription = terms_.Multiset(StructureOf(child), sort);
      if (!inscription) return inscription.Error();
      arc.Inscription = std::move(inscription).Value();
      inscribed = true;
    } else if (!IsAnnotation(name)) {
      return Unsupported(child, "in arc " + Quoted(id));
    }
  }
  if (!inscribed && net_.Sorts[sort].Kind != SortKind::Dot)
    return declarations_.Refuse(node, "arc " + Quoted(id) + " has no inscription", ResultCode::Damaged);
  // Colour 0 of the place's dot sort, the same form that TermReader gives a <dotconstant>.
  if (!inscribed) arc.Inscription = Term{TermKind::Constant, sort, 0, {}, {}};
  net_.Arcs.push_back(std::move(arc));
  return {};
}

// The place or transition an id stands for, through references; null for none, also for a
// chain of references that comes round to itself.
const NetReader::NodeRef* NetReader::Resolve(const std::string& id) const {
  const std::string* at = &id;
  // A chain without a loop visits an id at most once, so one lookup more than there are ids is
  // enough. With r1 and r2 referring to each other, the third lookup still finds a reference, and
  // the result is null.
  for (size_t steps = 0; steps <= ids_.size(); ++steps) {
    const auto found = ids_.find(*at);
    if (found == ids_.end()) return nullptr;
    if (found->second.Index >= 0) return &found->second;
    at = &found->second.Ref;
  }
  return nullptr;
}

}  // namespace

// The type is searched for the word, not compared whole, so what stands before or after it does
// not matter. A document without a net has an empty type and gives false.
bool IsSymmetricNet(const pugi::xml_document& document) {
  const std::string_view type = FirstNet(document).attribute("type").value();
  return type.find("symmetricnet") != std::string_view::npos;
}

// The net's type is not tested here; IsSymmetricNet answers that.
Result<ColouredNet> ReadColouredNet(const pugi::xml_document& document, std::string_view text) {
  return NetReader(text).Read(FirstNet(document));
}

}  // namespace zandorim
