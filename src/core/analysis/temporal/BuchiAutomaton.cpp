/*
 * Translates an LTL formula in three stages. The tableau expands it into nodes, each a set of
 * subformulas for now and a set for next; FromTableau turns the nodes into labelled states, their
 * incoming edges into successor lists and the untils into acceptance bits; Simplified then shrinks
 * the result. A node's position in done_ is its identity in the edges and becomes its state
 * number, so done_ is only ever appended to while the tableau runs.
 */
#include "analysis/temporal/BuchiAutomaton.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace zandorim {

namespace {

constexpr uint32_t Start = UINT32_MAX;  // the incoming edge of an initial state
constexpr size_t MostStates = 4000;

// New holds the subformulas still to be expanded, Old those already dealt with, and Next those
// handed to the successor. Incoming holds positions in done_, or Start.
struct TableauNode {
  std::vector<uint32_t> Incoming;
  std::set<uint32_t> New, Old, Next;
};

class Tableau {
 public:
  explicit Tableau(const LtlFormula& f) : f_(f) {}

  // The nodes of the tableau; false when it grows too large.
  bool Run() {
    pending_.push_back({{Start}, {f_.Root()}, {}, {}});
    while (!pending_.empty()) {
      TableauNode node = std::move(pending_.back());
      pending_.pop_back();
      Expand(std::move(node));
      // Expand finishes at most one node per call, so done_ never exceeds the limit by more than
      // one.
      if (done_.size() > MostStates) return false;
    }
    return true;
  }
  const std::vector<TableauNode>& Nodes() const { return done_; }

 private:
  void Promise(TableauNode& node, uint32_t n) {
    if (!node.Old.count(n)) node.New.insert(n);
  }
  // Looking through Old is enough: a literal still waiting in New gets its own check when it is
  // taken out.
  bool Contradicts(const TableauNode& node, const LtlNode& literal) const {
    const LtlOp opposite = literal.Op == LtlOp::Atom ? LtlOp::NotAtom : LtlOp::Atom;
    for (const uint32_t o : node.Old)
      if (f_.Node(o).Op == opposite && f_.Node(o).A == literal.A) return true;
    return false;
  }

  void Expand(TableauNode node) {
    while (!node.New.empty()) {
      const uint32_t n = *node.New.begin();
      node.New.erase(node.New.begin());
      const LtlNode& x = f_.Node(n);
      switch (x.Op) {
        // Returning drops this branch only; alternatives split off earlier are still pending.
        case LtlOp::False: return;
        case LtlOp::True: continue;
        case LtlOp::Atom:
        case LtlOp::NotAtom:
          if (Contradicts(node, x)) return;
          break;
        case LtlOp::And: Promise(node, x.A), Promise(node, x.B); break;
        case LtlOp::Next: node.Next.insert(x.A); break;
        case LtlOp::Or:
        case LtlOp::Until:
        case LtlOp::Release: Split(node, n, x); break;
      }
      node.Old.insert(n);
    }
    // A node with equal Old and Next has the same future, so it only passes on its incoming edges
    // and queues no successor. This closes the loops of the automaton and lets the expansion end.
    for (TableauNode& d : done_) {
      if (d.Old != node.Old || d.Next != node.Next) continue;
      d.Incoming.insert(d.Incoming.end(), node.Incoming.begin(), node.Incoming.end());
      return;
    }
    done_.push_back(std::move(node));
    pending_.push_back({{uint32_t(done_.size() - 1)}, done_.back().Next, {}, {}});
  }

  // a or b: a now, or b now. a U b: a now and a U b next, or b now. a R b: b now and a R b
  // next, or a and b now. The second way goes to the pending nodes, the first goes on here.
  void Split(TableauNode& node, uint32_t n, const LtlNode& x) {
    // The copy has to come before node is changed, or the second way would inherit the first way's
    // promises. For p U q, node goes on with p now and p U q next, while other gets q now and no
    // new promise for next.
    TableauNode other = node;
    other.Old.insert(n);
    Promise(other, x.B);
    if (x.Op == LtlOp::Release) Promise(other, x.A);
    pending_.push_back(std::move(other));
    Promise(node, x.Op == LtlOp::Release ? x.B : x.A);
    if (x.Op != LtlOp::Or) node.Next.insert(n);
  }

  const LtlFormula& f_;
  std::vector<TableauNode> pending_, done_;
};

BuchiAutomaton FromTableau(const LtlFormula& f, const std::vector<TableauNode>& nodes, const std::vector<uint32_t>& untils) {
  BuchiAutomaton a;
  a.States.resize(nodes.size());
  // Shifting a 64-bit value by 64 is undefined, hence the separate case; 3 untils give the mask 7.
  a.AllSets = untils.size() == 64 ? ~uint64_t(0) : (uint64_t(1) << untils.size()) - 1;
  for (uint32_t s = 0; s < nodes.size(); ++s) {
    BuchiState& state = a.States[s];
    for (const uint32_t o : nodes[s].Old) {
      if (f.Node(o).Op == LtlOp::Atom) state.Positive |= uint64_t(1) << f.Node(o).A;
      if (f.Node(o).Op == LtlOp::NotAtom) state.Negative |= uint64_t(1) << f.Node(o).A;
    }
    // For p U q, a state that promises it with p alone lacks the bit, and one that also has q gets
    // it.
    for (size_t i = 0; i < untils.size(); ++i)
      if (!nodes[s].Old.count(untils[i]) || nodes[s].Old.count(f.Node(untils[i]).B)) state.Accepting |= uint64_t(1) << i;
    for (const uint32_t from : nodes[s].Incoming) {
      if (from == Start)
        state.Initial = true;
      else
        a.States[from].Successors.push_back(s);
    }
  }
  return a;
}

// States that lead nowhere are dropped (every path of the product is infinite), then states
// alike in everything are merged, until nothing changes.
BuchiAutomaton Simplified(BuchiAutomaton a) {
  // Dropping a state can leave a predecessor without successors, and merging two can make their
  // predecessors alike, so one round may not be enough. Each further round follows a loss of at
  // least one state, so the loop ends.
  for (bool changed = true; changed;) {
    changed = false;
    std::vector<uint32_t> renamed(a.States.size());
    std::map<std::tuple<uint64_t, uint64_t, uint64_t, bool, std::vector<uint32_t>>, uint32_t> classes;
    std::vector<BuchiState> kept;
    for (uint32_t s = 0; s < a.States.size(); ++s) {
      BuchiState& state = a.States[s];
      // Sorted lists without repeats make equal successor sets compare equal in the key.
      std::sort(state.Successors.begin(), state.Successors.end());
      state.Successors.erase(std::unique(state.Successors.begin(), state.Successors.end()), state.Successors.end());
      if (state.Successors.empty()) {
        renamed[s] = UINT32_MAX;
        changed = true;
        continue;
      }
      const auto key = std::make_tuple(state.Positive, state.Negative, state.Accepting, state.Initial, state.Successors);
      const auto [at, inserted] = classes.emplace(key, uint32_t(kept.size()));
      if (inserted) kept.push_back(state); else changed = true;
      renamed[s] = at->second;
    }
    // Successors are renumbered only after the whole pass, since an edge may lead to a state with
    // a higher number that had no new number yet.
    for (BuchiState& state : kept) {
      std::vector<uint32_t> successors;
      for (const uint32_t t : state.Successors)
        if (renamed[t] != UINT32_MAX) successors.push_back(renamed[t]);
      state.Successors = std::move(successors);
    }
    a.States = std::move(kept);
  }
  return a;
}

}  // namespace

std::optional<BuchiAutomaton> TranslateToBuchi(const LtlFormula& formula) {
  // Atoms and untils each take one bit of a 64-bit mask.
  if (formula.Atoms().size() > 64) return std::nullopt;
  std::vector<uint32_t> untils;
  // An until that no node takes up is harmless here: it is in no Old, so every state belongs to
  // its acceptance set.
  for (uint32_t n = 0; n < formula.Size(); ++n)
    if (formula.Node(n).Op == LtlOp::Until) untils.push_back(n);
  if (untils.size() > 64) return std::nullopt;
  Tableau tableau(formula);
  if (!tableau.Run()) return std::nullopt;
  return Simplified(FromTableau(formula, tableau.Nodes(), untils));
}

}  // namespace zandorim
