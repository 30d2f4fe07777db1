#include "PnmlReader.h"

#include "NupnStructure.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <pugixml.hpp>
#include <map>
#include <unordered_map>

#include "ComponentForm.h"
#include "PnmlLabels.h"
#include "base/PrintableText.h"
#include "XmlNames.h"
#include "colored/ColouredImport.h"
#include "base/WholeNumber.h"
#include "files/SafeFile.h"
#include "net/NetBuilder.h"

namespace zandorim {

namespace {

constexpr long long MaxArcNames = MaxPnmlArcNames;

std::optional<long long> Count(std::string_view text) { return ParseCount(text).Value; }

// An arc type that is an ordinary arc: none written, or "normal".
bool IsPlainArcType(std::string_view type) { return type.empty() || type == "normal"; }

bool IsOwnToolSpecific(const pugi::xml_node& node) {
  return LocalName(node) == "toolspecific" && ZandorimToolName == node.attribute("tool").value();
}

// One failure for all the faults of a file: Damaged when one of them shows that the file is no
// sound PNML (or cannot be read), else NotSupported, for what a net of this system cannot hold.
Failure Refusal(std::vector<Failure> faults) {
  const bool damaged = std::any_of(faults.begin(), faults.end(), [](const Failure& f) {
    return f.Code == ResultCode::Damaged || f.Code == ResultCode::CannotOpen;
  });
  Failure refusal = Failed(damaged ? ResultCode::Damaged : ResultCode::NotSupported, JoinedText(faults, "; "));
  refusal.Parts = std::move(faults);
  return refusal;
}

class Reader {
 public:
  Reader(std::string_view text, NetCapacity capacity) : text_(text), capacity_(capacity) {}

  Result<PnmlImport> Read();
  // The net without a NetStructure (and its limits): for the decision diagrams.
  Result<PnmlSymbolicImport> ReadSymbolic();

 private:
  enum class NodeKind { Place, Transition, ReferencePlace, ReferenceTransition };
  struct NodeEntry {
    NodeKind Kind;
    size_t Index = 0;  // place or transition number - 1; for references unused
    std::string Ref;   // references: the id referred to
  };
  struct Arc {
    std::string Id, Source, Target;
    long long Weight = 1;
    int Line = 0;
  };

  int LineOf(ptrdiff_t offset) const;
  int LineOf(const pugi::xml_node& node) const { return LineOf(node.offset_debug()); }
  // What the file holds that a NET file cannot (NotSupported), or what is wrong with it.
  void Error(const pugi::xml_node& node, const std::string& message, ResultCode code = ResultCode::NotSupported) {
    Refuse(Failed(code, message, LineOf(node)));
  }
  void Damage(const pugi::xml_node& node, const std::string& message) { Error(node, message, ResultCode::Damaged); }
  void Refuse(Failure failure) { faults_.push_back(std::move(failure)); }
  Result<PnmlImport> Outcome() {
    if (faults_.empty()) return std::move(result_);
    return Refusal(std::move(faults_));
  }
  void Warn(const pugi::xml_node& node, const std::string& message) {
    result_.Warnings.push_back("line " + std::to_string(LineOf(node)) + ": " + message);
  }

  void ReadNet(const pugi::xml_node& net);
  void ReadPages(const pugi::xml_node& net);
  void ReadSharedVertices(const pugi::xml_node& root);
  bool IsShared(const pugi::xml_node& node, NodeKind kind, PnmlVertex& vertex);
  std::optional<long long> Marking(const pugi::xml_node& node, const std::string& what, std::string_view text);
  std::optional<long long> Weight(const pugi::xml_node& node, const std::string& what, std::string_view text);
  // The id under which a node of the current component is known.
  std::string Key(std::string_view id) const { return scope_ + std::string(id); }
  bool AddId(const pugi::xml_node& node, NodeEntry entry);
  PnmlVertex Vertex(const pugi::xml_node& node) const;
  void ReadPlace(const pugi::xml_node& place);
  void ReadTransition(const pugi::xml_node& transition);
  void ReadArc(const pugi::xml_node& arc);
  void RefuseArcType(const pugi::xml_node& node, const std::string& what, const std::string& type) {
    Error(node, what + " is a" + (type[0] == 'i' ? "n " : " ") + Printable(type) + " arc, which a NET file cannot hold");
  }
  bool ReadArcAttributes(const pugi::xml_node& arc, const std::string& what, long long& weight);
  void RefuseTimedPlace(const pugi::xml_node& place, const std::string& what) {
    if (const std::optional<std::string> why = TimedPlaceRefusal(place)) Error(place, what + *why);
  }
  void RefuseTimedTransition(const pugi::xml_node& transition, const std::string& what) {
    if (const std::optional<std::string> why = TimedTransitionRefusal(transition)) Error(transition, what + *why);
  }
  const NodeEntry* Resolve(const std::string& id) const;
  // The document read into places, transitions and arcs, and its units judged; false when it
  // is no PNML at all.
  bool Parse();
  void JudgeUnits();
  void BuildNet();
  SymbolicNet BuildSymbolicNet();

  std::string_view text_;
  NetCapacity capacity_;
  std::vector<size_t> lineEnds_;  // the offset of every line feed, found once
  PnmlImport result_;
  std::vector<Failure> faults_;  // why the file is refused
  std::vector<long long> marking_;
  std::vector<Arc> arcs_;
  std::unordered_map<std::string, NodeEntry> ids_;
  // Nets of components (the attribute form): each component's ids are its own, so they are
  // known by the component's id and this separator before them; a place or transition that
  // a component shares with others by name is the one shared vertex.
  static constexpr char ScopeEnd = '\x1f', SharedMark = '\x1e';
  bool components_ = false;
  pugi::xml_node units_;  // the net's unit structure, judged once every place is known
  std::string scope_;
  // What each id resolved to, so that a chain of references is walked once.
  mutable std::unordered_map<std::string, const NodeEntry*> resolved_;
};

int Reader::LineOf(ptrdiff_t offset) const {
  if (offset < 0) return 0;
  return 1 + int(std::lower_bound(lineEnds_.begin(), lineEnds_.end(), size_t(offset)) - lineEnds_.begin());
}

Result<PnmlImport> Reader::Read() {
  if (Parse() && faults_.empty()) BuildNet();
  return Outcome();
}

Result<PnmlSymbolicImport> Reader::ReadSymbolic() {
  PnmlSymbolicImport import;
  if (Parse() && faults_.empty()) import.Net = BuildSymbolicNet();
  if (!faults_.empty()) return Refusal(std::move(faults_));
  import.Places = std::move(result_.Places);
  import.Transitions = std::move(result_.Transitions);
  import.NestedUnits = result_.NestedUnits;
  return import;
}

bool Reader::Parse() {
  for (size_t at = text_.find('\n'); at != std::string_view::npos; at = text_.find('\n', at + 1)) lineEnds_.push_back(at);
  pugi::xml_document document;
  // parse_default has no parse_doctype: a DOCTYPE is skipped, its entities are never defined.
  const pugi::xml_parse_result parsed =
      document.load_buffer(text_.data(), text_.size(), pugi::parse_default, pugi::encoding_auto);
  if (!parsed) {
    Refuse(Failed(ResultCode::Damaged,
                                    "not well-formed XML (" + std::string(parsed.description()) + ")",
                                    LineOf(parsed.offset)));
    return false;
  }
  const pugi::xml_node root = document.document_element();
  if (LocalName(root) != "pnml") {
    Damage(root, "not a PNML file: the document is <" + std::string(root.name()) + ">, not <pnml>");
    return false;
  }
  std::vector<pugi::xml_node> nets;
  for (pugi::xml_node child : root.children())
    if (LocalName(child) == "net") nets.push_back(child);
  if (nets.empty()) {
    Damage(root, "the PNML file holds no <net>");
    return false;
  }
  components_ = IsComponentForm(root);
  if (components_) {
    // The nets are the components of one net, joined by their shared places and transitions.
    ReadSharedVertices(root);
    for (const pugi::xml_node& net : nets) {
      scope_ = std::string(net.attribute("id").value()) + ScopeEnd;
      ReadNet(net);
    }
    scope_.clear();
  } else {
    if (nets.size() > 1)
      Warn(nets[1], "the file holds " + std::to_string(nets.size()) + " nets; only the first, " +
                        Quoted(nets[0].attribute("id").value()) + ", is imported");
    ReadNet(nets[0]);
  }
  JudgeUnits();  // while the document that holds the units is alive
  return true;
}

void Reader::JudgeUnits() {
  if (!units_) return;
  std::vector<std::string> places;
  for (const PnmlVertex& place : result_.Places) places.push_back(place.Id);
  result_.NestedUnits = zandorim::IsNestedUnitStructure(units_, places, result_.Transitions.size());
}

void Reader::ReadNet(const pugi::xml_node& net) {
  const std::string type = net.attribute("type").value();
  std::string lower = type;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (lower.find("symmetricnet") != std::string::npos || lower.find("hlpn") != std::string::npos ||
      lower.find("colo") != std::string::npos) {
    Error(net, "the net is a coloured net (type " + Quoted(type) + "); a NET file holds place/transition nets only");
    return;
  }
  if (!type.empty() && lower.find("ptnet") == std::string::npos && lower.find("p/t") == std::string::npos)
    Warn(net, "unknown net type " + Quoted(type) + "; read as a place/transition net");
  ReadPages(net);
}

// A net and its pages hold the same kinds of objects; pages nest. The walk goes through them
// in document order without recursion, so that no nesting depth can exhaust the stack.
void Reader::ReadPages(const pugi::xml_node& net) {
  pugi::xml_node node = net.first_child();
  while (node) {
    const std::string_view name = LocalName(node);
    if (node.type() != pugi::node_element) {
    } else if (name == "page" && node.first_child()) {
      node = node.first_child();
      continue;
    } else if (name == "place") {
      ReadPlace(node);
    } else if (name == "transition") {
      ReadTransition(node);
    } else if (name == "arc" || name == "inputArc" || name == "outputArc") {
      ReadArc(node);
    } else if (name == "transportArc") {
      RefuseArcType(node, "arc " + Quoted(node.attribute("id").value()), "transport");
    } else if (name == "referencePlace" || name == "referenceTransition") {
      AddId(node, {name == "referencePlace" ? NodeKind::ReferencePlace : NodeKind::ReferenceTransition, 0,
                   Key(node.attribute("ref").value())});
    } else if (IsOwnToolSpecific(node) && Child(node, "picture")) {
      result_.PictureCoordinates = true;
    } else if (name == "toolspecific" && UnitsToolName == node.attribute("tool").value()) {
      units_ = node;
    } else if (name == "declaration" || name == "declarations") {
      Error(node, "the net declares colour sorts; a NET file holds place/transition nets only");
    } else if (name == "variables") {
      Error(node, "the net declares variables (a data Petri net); a NET file holds place/transition nets only");
    }
    // The next node in document order, out of every page that has ended.
    while (node != net && !node.next_sibling()) node = node.parent();
    node = node == net ? pugi::xml_node() : node.next_sibling();
  }
}

bool Reader::AddId(const pugi::xml_node& node, NodeEntry entry) {
  const std::string id = node.attribute("id").value();
  if (id.empty()) {
    Damage(node, "<" + std::string(LocalName(node)) + "> without an id");
    return false;
  }
  if (!ids_.emplace(Key(id), std::move(entry)).second) {
    Damage(node, "the id " + Quoted(id) + " is used twice");
    return false;
  }
  return true;
}

PnmlVertex Reader::Vertex(const pugi::xml_node& node) const {
  PnmlVertex vertex;
  vertex.Id = node.attribute("id").value();
  if (std::optional<std::string_view> name = LabelText(Child(node, "name"))) vertex.Name = *name;
  if (pugi::xml_node position = Child(Child(node, "graphics"), "position")) {
    const pugi::xml_attribute x = position.attribute("x");
    const pugi::xml_attribute y = position.attribute("y");
    if (x && y) vertex.Position = DrawingPoint{x.as_double(), y.as_double()};
  }
  if (const pugi::xml_attribute x = node.attribute("positionX"), y = node.attribute("positionY"); x && y)
    vertex.Position = DrawingPoint{x.as_double(), y.as_double()};
  if (vertex.Name.empty()) vertex.Name = node.attribute("name").value();
  return vertex;
}

// The initial marking of a label's or attribute's text; nothing, and an error, for one that a
// NET file cannot hold.
std::optional<long long> Reader::Marking(const pugi::xml_node& node, const std::string& what, std::string_view text) {
  const LabelCount parsed = ParseCount(text);
  const std::optional<long long> count = parsed.Value;
  if (!parsed.Colours.empty())
    Error(node, what + " holds tokens of the colours " + parsed.Colours + "; a NET file holds place/transition nets only");
  else if (!count || *count < 0)
    Damage(node, what + ": the initial marking " + Quoted(text) + " is not a token count");
  else if (const std::string problem = NetBuilder::TokensProblem(*count); !problem.empty())
    Error(node, what + " " + problem, ResultCode::Limit);
  else
    return count;
  return std::nullopt;
}

void Reader::ReadPlace(const pugi::xml_node& place) {
  PnmlVertex vertex = Vertex(place);
  if (IsShared(place, NodeKind::Place, vertex)) return;
  if (!AddId(place, {NodeKind::Place, result_.Places.size(), {}})) return;
  const std::string what = "place " + Quoted(vertex.Id);
  long long marking = 0;
  if (pugi::xml_node label = Child(place, "initialMarking")) {
    const std::optional<std::string_view> text = LabelText(label);
    marking = text ? Marking(label, what, *text).value_or(0) : 0;
  } else if (const pugi::xml_attribute attribute = place.attribute("initialMarking")) {
    marking = Marking(place, what, Trim(attribute.value())).value_or(0);
  }
  RefuseTimedPlace(place, what);
  for (pugi::xml_node child : place.children()) {
    const std::string_view name = LocalName(child);
    if (name == "capacity") {
      const std::optional<std::string_view> text = LabelText(child);
      const std::optional<long long> capacity = text ? Count(*text) : std::nullopt;
      // Editors that always write a capacity write 0 for "no capacity".
      if (!capacity || *capacity != 0) Error(child, what + " has a capacity, which a NET file cannot hold");
    } else if (name == "type" || name == "hlinitialMarking") {
      Error(child, what + " is coloured; a NET file holds place/transition nets only");
    } else if (IsOwnToolSpecific(child) && Child(child, "omega")) {
      marking = Omega;
    }
  }
  result_.Places.push_back(std::move(vertex));
  marking_.push_back(marking);
}

void Reader::ReadTransition(const pugi::xml_node& transition) {
  PnmlVertex vertex = Vertex(transition);
  if (IsShared(transition, NodeKind::Transition, vertex)) return;
  if (!AddId(transition, {NodeKind::Transition, result_.Transitions.size(), {}})) return;
  RefuseTimedTransition(transition, "transition " + Quoted(vertex.Id));
  // A guard is a <condition> of the high-level grammar, or an attribute of data-net editors.
  if (transition.attribute("guard"))
    Error(transition, "transition \"" + vertex.Id + "\" has a guard, which a NET file cannot hold");
  for (pugi::xml_node child : transition.children()) {
    if (LocalName(child) == "condition")
      Error(child, "transition " + Quoted(vertex.Id) + " has a guard, which a NET file cannot hold");
    if (IsOwnToolSpecific(child))
      if (std::optional<long long> angle = Count(Trim(Child(child, "angle").child_value())))
        if (*angle == 0 || *angle == 45 || *angle == 90 || *angle == 135) vertex.Angle = int16_t(*angle);
  }
  result_.Transitions.push_back(std::move(vertex));
}

// An arc's weight from a label's or attribute's text; nothing, and an error, for one that a
// NET file cannot hold.
std::optional<long long> Reader::Weight(const pugi::xml_node& node, const std::string& what, std::string_view text) {
  const LabelCount parsed = ParseCount(text);
  if (!parsed.Colours.empty()) {
    Error(node, what + " carries tokens of the colours " + parsed.Colours + "; a NET file holds place/transition nets only");
  } else if (!parsed.Value || *parsed.Value < 1 || *parsed.Value > MaxTokens) {
    Error(node, what + ": the weight " + Quoted(text) + " is not a number from 1 to " + std::to_string(MaxTokens),
          !parsed.Value || *parsed.Value < 1 ? ResultCode::Damaged : ResultCode::Limit);
  } else {
    return parsed.Value;
  }
  return std::nullopt;
}

void Reader::ReadArc(const pugi::xml_node& arc) {
  Arc a{arc.attribute("id").value(), Key(arc.attribute("source").value()), Key(arc.attribute("target").value()), 1,
        LineOf(arc)};
  const std::string what = "arc " + Quoted(a.Id);
  if (!ReadArcAttributes(arc, what, a.Weight)) return;
  for (pugi::xml_node child : arc.children()) {
    const std::string_view name = LocalName(child);
    if (name == "inscription") {
      const std::optional<long long> weight = Weight(child, what, LabelText(child).value_or(""));
      if (!weight) return;
      a.Weight = *weight;
    } else if (name == "hlinscription") {
      Error(child, what + " is coloured; a NET file holds place/transition nets only");
      return;
    } else if (name == "type" || name == "arctype") {
      std::string type = child.attribute("value").value();
      if (type.empty()) type = std::string(LabelText(child).value_or(""));
      if (!IsPlainArcType(type)) return RefuseArcType(child, what, type);
    }
  }
  arcs_.push_back(std::move(a));
}

// The arc's attributes, as editors of the attribute form (ComponentForm.h) and some others
// write them: its type, its weight, and an interval or a weight as its inscription. False,
// with an error, for an arc a NET file cannot hold.
bool Reader::ReadArcAttributes(const pugi::xml_node& arc, const std::string& what, long long& weight) {
  const std::string type = arc.attribute("type").value();
  if (!IsUntimedArcType(type)) {
    // type="inhibitor", "reset", "transport"; inhibitor arcs of timed-arc nets are "tapnInhibitor".
    RefuseArcType(arc, what, type == "tapnInhibitor" ? "inhibitor" : type);
    return false;
  }
  if (const std::optional<std::string> why = TimedArcRefusal(arc)) {
    Error(arc, what + *why);
    return false;
  }
  std::string_view weightText = Trim(arc.attribute("weight").value());
  const std::string_view inscription = Trim(arc.attribute("inscription").value());
  if (weightText.empty() && !inscription.empty() && inscription[0] != '[' && inscription[0] != '(')
    weightText = inscription;  // the older form's output arcs carry their weight there
  if (weightText.empty()) return true;
  const std::optional<long long> read = Weight(arc, what, weightText);
  if (read) weight = *read;
  return read.has_value();
}

// The shared places and transitions of a net of components, before the components that use them.
void Reader::ReadSharedVertices(const pugi::xml_node& root) {
  for (const pugi::xml_node& shared : root.children()) {
    const bool place = LocalName(shared) == "shared-place";
    if (!place && LocalName(shared) != "shared-transition") continue;
    PnmlVertex vertex;
    vertex.Id = vertex.Name = shared.attribute("name").value();
    const std::string what = (place ? "shared place " : "shared transition ") + Quoted(vertex.Id);
    if (vertex.Id.empty()) {
      Damage(shared, "<" + std::string(LocalName(shared)) + "> without a name");
      continue;
    }
    const NodeEntry entry{place ? NodeKind::Place : NodeKind::Transition,
                          place ? result_.Places.size() : result_.Transitions.size(), {}};
    if (!ids_.emplace(SharedMark + vertex.Id, entry).second) {
      Damage(shared, what + " is declared twice");
      continue;
    }
    if (place) {
      marking_.push_back(Marking(shared, what, Trim(shared.attribute("initialMarking").value())).value_or(0));
      RefuseTimedPlace(shared, what);
      result_.Places.push_back(std::move(vertex));
    } else {
      RefuseTimedTransition(shared, what);
      result_.Transitions.push_back(std::move(vertex));
    }
  }
}

// Whether a component's place or transition is one it shares by name: then it stands for the
// shared vertex, which takes the first component's position for its own.
bool Reader::IsShared(const pugi::xml_node& node, NodeKind kind, PnmlVertex& vertex) {
  if (!components_) return false;
  const auto shared = ids_.find(SharedMark + std::string(node.attribute("name").value()));
  if (shared == ids_.end() || shared->second.Kind != kind) return false;
  PnmlVertex& sharedVertex =
      (kind == NodeKind::Place ? result_.Places : result_.Transitions)[shared->second.Index];
  if (!sharedVertex.Position) sharedVertex.Position = vertex.Position;
  AddId(node, {kind == NodeKind::Place ? NodeKind::ReferencePlace : NodeKind::ReferenceTransition, 0, shared->first});
  return true;
}

// The place or transition an id stands for, following references; null when there is none
// (also for a chain that comes round to itself).
const Reader::NodeEntry* Reader::Resolve(const std::string& id) const {
  std::vector<const std::string*> chain;
  const NodeEntry* found = nullptr;
  for (const std::string* at = &id;;) {
    if (const auto known = resolved_.find(*at); known != resolved_.end()) {
      found = known->second;
      break;
    }
    const auto it = ids_.find(*at);
    if (it == ids_.end() || chain.size() > ids_.size()) break;
    chain.push_back(at);
    if (it->second.Kind == NodeKind::Place || it->second.Kind == NodeKind::Transition) {
      found = &it->second;
      break;
    }
    at = &it->second.Ref;
  }
  for (const std::string* link : chain) resolved_.emplace(*link, found);
  return found;
}

void Reader::BuildNet() {
  NetBuilder builder(capacity_);
  for (const long long tokens : marking_) builder.AddPlace(tokens);
  for (size_t t = 0; t < result_.Transitions.size(); ++t) builder.AddTransition();
  for (const Failure& problem : builder.Problems()) Refuse(problem);
  // Every unit of weight is a name in the NET file and a node in memory.
  long long names = 0;
  for (const Arc& arc : arcs_) names += arc.Weight;
  if (names > MaxArcNames)
    Refuse(Failed(ResultCode::Limit, "the arc weights add up to " + std::to_string(names) +
                                         "; a NET file of this workbench holds at most " +
                                         std::to_string(MaxArcNames) + " arc names"));
  for (const Arc& arc : arcs_) {
    const std::string at = "arc " + Quoted(arc.Id);
    const NodeEntry* source = Resolve(arc.Source);
    const NodeEntry* target = Resolve(arc.Target);
    if (!source || !target) {
      Refuse(Failed(ResultCode::Damaged,
                                      at + " joins " + Quoted(source ? arc.Target : arc.Source) +
                                          ", which is no place or transition of the net",
                                      arc.Line));
    } else if (source->Kind == target->Kind) {
      Refuse(Failed(ResultCode::Damaged,
                                      at + " joins two " + (source->Kind == NodeKind::Place ? "places" : "transitions"),
                                      arc.Line));
    } else if (faults_.empty()) {
      if (source->Kind == NodeKind::Place)
        builder.AddInput(int(target->Index) + 1, int(source->Index) + 1, arc.Weight);
      else
        builder.AddOutput(int(source->Index) + 1, int(target->Index) + 1, arc.Weight);
    }
  }
  if (!faults_.empty()) return;
  Result<std::unique_ptr<NetStructure>> built = builder.Finish();
  if (!built) {
    Refuse(std::move(built).Error());
    return;
  }
  std::unique_ptr<NetStructure> net = std::move(built).Value();
  std::string inert;
  for (int t = 1; t <= net->TransitionCount; ++t) {
    if (!net->Inputs[t].empty()) continue;
    const PnmlVertex& v = result_.Transitions[size_t(t) - 1];
    inert += (inert.empty() ? "" : ", ") + TransitionName(t) + " (" + Quoted(v.Id) + ")";
  }
  if (!inert.empty())
    result_.Warnings.push_back("transitions without input places, which this workbench never fires: " + inert);
  result_.Net = std::move(net);
}

// The arcs as the decision diagrams take them: per transition, per place, the tokens taken and
// put back; a transition without input places is never enabled, as Fire has it.
SymbolicNet Reader::BuildSymbolicNet() {
  SymbolicNet net;
  net.PlaceCount = int(marking_.size());
  for (const long long tokens : marking_) net.Initial.push_back(int32_t(tokens));
  std::vector<std::map<int, SymbolicArc>> arcs(result_.Transitions.size());
  for (const Arc& arc : arcs_) {
    const NodeEntry* source = Resolve(arc.Source);
    const NodeEntry* target = Resolve(arc.Target);
    if (!source || !target || source->Kind == target->Kind) {
      Refuse(Failed(ResultCode::Damaged, "arc " + Quoted(arc.Id) + " does not join a place and a transition", arc.Line));
      continue;
    }
    const bool input = source->Kind == NodeKind::Place;
    const int place = int(input ? source->Index : target->Index);
    SymbolicArc& a = arcs[input ? target->Index : source->Index][place];
    a.Place = place;
    int32_t& tokens = input ? a.Consume : a.Produce;
    tokens = int32_t(std::min<long long>(MaxTokens, tokens + arc.Weight));
  }
  for (const std::map<int, SymbolicArc>& list : arcs) {
    SymbolicTransition transition;
    for (const auto& [place, arc] : list) transition.Arcs.push_back(arc);
    transition.Never = std::none_of(transition.Arcs.begin(), transition.Arcs.end(),
                                    [](const SymbolicArc& arc) { return arc.Consume > 0; });
    net.Transitions.push_back(std::move(transition));
  }
  return net;
}

}  // namespace

bool PnmlImport::HasPositions() const {
  auto placed = [](const PnmlVertex& v) { return v.Position.has_value(); };
  return std::all_of(Places.begin(), Places.end(), placed) &&
         std::all_of(Transitions.begin(), Transitions.end(), placed);
}

Result<PnmlImport> ReadPnml(std::string_view text, NetCapacity capacity) {
  if (text.find("symmetricnet") != std::string_view::npos)
    if (std::optional<Result<PnmlImport>> coloured = zandorim::ImportColouredPnml(text, {}, capacity))
      return std::move(*coloured);
  return Reader(text, capacity).Read();
}

Result<PnmlSymbolicImport> ReadPnmlSymbolicFile(const std::string& path) {
  std::string text;
  Result<> read = ReadWholeFile(path, text);
  if (!read) return InFile(path, Refusal({std::move(read).Error()}));
  if (text.find("symmetricnet") != std::string::npos)
    return InFile(path, Refusal({Failed(ResultCode::NotSupported, "a symmetric net is read through its unfolding")}));
  Result<PnmlSymbolicImport> import = Reader(text, NetCapacity::Analysis).ReadSymbolic();
  if (!import) return InFile(path, std::move(import).Error());
  return import;
}

Result<PnmlImport> ReadPnmlFile(const std::string& path, NetCapacity capacity) {
  std::string text;
  Result<> read = ReadWholeFile(path, text);
  Result<PnmlImport> import = read ? ReadPnml(text, capacity) : Refusal({std::move(read).Error()});
  if (!import) return InFile(path, std::move(import).Error());
  return import;
}

}  // namespace zandorim
