#include "analysis/temporal/ProductEmptiness.h"

#include <deque>
#include <unordered_map>

namespace zandorim {

namespace {

struct ProductEdge {
  uint32_t Target;  // a product state
  int Transition;
};

class Product {
 public:
  Product(LabelledSystem& system, const BuchiAutomaton& automaton) : system_(system), automaton_(automaton) {}

  std::optional<Lasso> Search() {
    const uint64_t atoms = system_.Atoms(0);
    for (uint32_t q = 0; q < automaton_.States.size(); ++q) {
      if (!automaton_.States[q].Initial || !automaton_.Admits(q, atoms)) continue;
      const uint32_t start = Id(0, q);
      // Such a start was reached and Removed by an earlier walk that found nothing, so walking it
      // again could not help.
      if (number_[start] != Unvisited) continue;
      if (std::optional<Lasso> lasso = Walk(start)) return lasso;
    }
    return std::nullopt;
  }

 private:
  // Enter increments count_ before using it, so the numbers begin at 1 and 0 is free for Removed.
  static constexpr uint32_t Unvisited = UINT32_MAX, Removed = 0;
  struct Frame {
    uint32_t State;
    int EnteredBy;
    std::vector<ProductEdge> Edges;
    size_t Next = 0;
  };
  struct Root {
    uint32_t Number;
    uint64_t Sets;
  };

  uint32_t Id(uint32_t s, uint32_t q) {
    // Unique because q is below the number of automaton states: with 3 of them, s = 2 and q = 1
    // give 7. A new id is the next index of the three vectors, which must grow together.
    const uint64_t key = uint64_t(s) * automaton_.States.size() + q;
    const auto [at, inserted] = ids_.emplace(key, uint32_t(system_of_.size()));
    if (inserted) {
      system_of_.push_back(s);
      state_of_.push_back(q);
      number_.push_back(Unvisited);
    }
    return at->second;
  }

  std::vector<ProductEdge> Edges(uint32_t p) {
    std::vector<ProductEdge> edges;
    system_.Successors(system_of_[p], successors_);
    const std::vector<std::pair<uint32_t, int>> successors = successors_;
    for (const auto& [t, transition] : successors) {
      const uint64_t atoms = system_.Atoms(t);
      for (const uint32_t q : automaton_.States[state_of_[p]].Successors)
        if (automaton_.Admits(q, atoms)) edges.push_back({Id(t, q), transition});
    }
    return edges;
  }

  uint64_t SetsOf(uint32_t p) const { return automaton_.States[state_of_[p]].Accepting; }

  void Enter(uint32_t p, int transition) {
    number_[p] = ++count_;
    roots_.push_back({count_, SetsOf(p)});
    live_.push_back(p);
    todo_.push_back({p, transition, Edges(p)});
  }

  std::optional<Lasso> Walk(uint32_t start) {
    Enter(start, 0);
    while (!todo_.empty()) {
      Frame& top = todo_.back();
      if (top.Next < top.Edges.size()) {
        const ProductEdge edge = top.Edges[top.Next++];
        if (number_[edge.Target] == Unvisited) {
          Enter(edge.Target, edge.Transition);
          continue;
        }
        if (number_[edge.Target] == Removed) continue;
        uint64_t sets = 0;  // a cycle: the components down to the target's merge into one
        // With open roots 1, 3 and 4, an edge to state 2 pops 4 and 3 and adds their sets to root
        // 1.
        while (roots_.back().Number > number_[edge.Target]) {
          sets |= roots_.back().Sets;
          roots_.pop_back();
        }
        roots_.back().Sets |= sets;
        // Tested only when an edge closes a cycle, so with no acceptance sets a lone state without
        // a loop is still not accepted.
        if (roots_.back().Sets == automaton_.AllSets) return LassoThrough(roots_.back().Number);
        continue;
      }
      const uint32_t p = top.State;
      todo_.pop_back();
      // Here p is no root: its component began at an earlier state still on the stack, so p stays
      // in live_ until that one closes.
      if (roots_.back().Number != number_[p]) continue;
      roots_.pop_back();  // the component of p is closed and accepts nothing: it is left for good
      for (uint32_t q = Unvisited; q != p;) {
        q = live_.back();
        live_.pop_back();
        number_[q] = Removed;
      }
    }
    return std::nullopt;
  }

  Lasso LassoThrough(uint32_t rootNumber) {
    Lasso lasso;
    // The root of an open component is still on the walk's path, so this climb ends. The start's
    // own EnteredBy is never read.
    size_t at = 0;
    while (number_[todo_[at].State] != rootNumber) lasso.Prefix.push_back(todo_[++at].EnteredBy);
    const uint32_t root = todo_[at].State;
    uint64_t missing = automaton_.AllSets & ~SetsOf(root);
    uint32_t here = root;
    // Each round walks to a state in some missing set, and the last one back to the root. With
    // sets 0b11 and a root in 0b01, the first Path seeks 0b10 and the second the root. The body
    // runs first so that a root in every set still gets a cycle of one step or more.
    do {
      const uint64_t wanted = missing;
      here = Path(here, rootNumber, [&](uint32_t p) { return wanted != 0 ? (SetsOf(p) & wanted) != 0 : p == root; },
                  lasso.Cycle);
      missing &= ~SetsOf(here);
    } while (missing != 0 || here != root);
    return lasso;
  }

  // A shortest path of one step at least inside the component to a state that is wanted.
  template <typename Wanted>
  uint32_t Path(uint32_t from, uint32_t rootNumber, Wanted wanted, std::vector<int>& transitions) {
    std::unordered_map<uint32_t, std::pair<uint32_t, int>> parent;  // state: previous, transition
    std::deque<uint32_t> queue{from};
    while (!queue.empty()) {
      const uint32_t p = queue.front();
      queue.pop_front();
      for (const ProductEdge& e : Edges(p)) {
        // Removed is 0 and so below any root number; what remains is the component on top. The
        // state `from` starts without a parent, so that a path can return to it.
        if (number_[e.Target] == Unvisited || number_[e.Target] < rootNumber || parent.count(e.Target)) continue;
        parent.emplace(e.Target, std::make_pair(p, e.Transition));
        if (wanted(e.Target)) {
          std::vector<int> steps;
          for (uint32_t v = e.Target;; v = parent[v].first) {
            steps.push_back(parent[v].second);
            if (parent[v].first == from) break;
          }
          transitions.insert(transitions.end(), steps.rbegin(), steps.rend());
          return e.Target;
        }
        queue.push_back(e.Target);
      }
    }
    return from;  // not met: the component is one
  }

  LabelledSystem& system_;
  const BuchiAutomaton& automaton_;
  std::unordered_map<uint64_t, uint32_t> ids_;
  std::vector<uint32_t> system_of_, state_of_, number_;
  std::vector<std::pair<uint32_t, int>> successors_;
  std::vector<Frame> todo_;
  std::vector<Root> roots_;
  std::vector<uint32_t> live_;
  uint32_t count_ = 0;
};

}  // namespace

std::optional<Lasso> AcceptingLasso(LabelledSystem& system, const BuchiAutomaton& automaton) {
  return Product(system, automaton).Search();
}

}  // namespace zandorim
