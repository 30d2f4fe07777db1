#include "analysis/stubborn/StubbornSets.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "analysis/stubborn/PredicateChangers.h"

namespace zandorim {

namespace {

// Key transitions tried for a deadlock set, spread over the enabled ones: the set of each is
// closed only until it holds as many enabled transitions as the best so far, so that trying
// many costs little more than trying one, and the sets are far smaller than from one key
// (SharedMemory-PT-000010's reduced graph: 1,334,170 markings from three keys, 92,836 from
// 32).
constexpr size_t KeysTried = 32;

}  // namespace

StubbornSets::StubbornSets(const TransitionRelations& relations) : relations_(relations) {}

StubbornSets::StubbornSets(const TransitionRelations& relations, const Formula& goal, uint32_t node)
    : relations_(relations), goal_(&goal), node_(node) {}

StubbornSets::StubbornSets(const TransitionRelations& relations, std::vector<uint8_t> visible)
    : relations_(relations), visible_(std::move(visible)) {}

StubbornSets::Scratch StubbornSets::MakeScratch() const {
  Scratch s;
  s.In.assign(size_t(relations_.Net().TransitionCount()) + 1, 0);
  s.Enabled.assign(s.In.size(), 0);
  return s;
}

void StubbornSets::Reduce(const int16_t* m, std::vector<int32_t>& enabled, Scratch& s) const {
  if (enabled.empty() || (enabled.size() == 1 && !goal_)) return;  // nothing to leave out
  for (const int32_t t : enabled) s.Enabled[size_t(t)] = 1;
  std::vector<int32_t> out;
  bool reduced = true;
  if (goal_) {
    reduced = Close(m, 0, s, out, SIZE_MAX) == Closure::Reduced;
    if (reduced) s.Best.swap(out);
  } else if (visible_.empty()) {
    CloseFromKeys(m, enabled, s, reduced);
  } else {
    std::vector<int32_t> invisible;
    for (const int32_t t : enabled)
      if (!visible_[size_t(t)]) invisible.push_back(t);
    reduced = !invisible.empty();
    if (reduced) CloseFromKeys(m, invisible, s, reduced);
    for (const int32_t t : s.Best) reduced = reduced && !visible_[size_t(t)];
  }
  for (const int32_t t : enabled) s.Enabled[size_t(t)] = 0;
  if (!reduced) return;
  std::sort(s.Best.begin(), s.Best.end());
  enabled.swap(s.Best);
}

void StubbornSets::CloseFromKeys(const int16_t* m, const std::vector<int32_t>& keys, Scratch& s,
                                 bool& reduced) const {
  std::vector<int32_t> out;
  s.Best.clear();
  bool found = false;
  const size_t tried = std::min(KeysTried, keys.size());
  for (size_t k = 0; k < tried; ++k) {
    const size_t bound = found ? s.Best.size() : SIZE_MAX;
    if (Close(m, keys[keys.size() * k / tried], s, out, bound) != Closure::Reduced) continue;
    s.Best.swap(out);
    found = true;
    if (s.Best.size() == 1) break;
  }
  reduced = reduced && found;
}

StubbornSets::Closure StubbornSets::Close(const int16_t* m, int key, Scratch& s, std::vector<int32_t>& out,
                                          size_t bound) const {
  const CompiledNet& net = relations_.Net();
  bool all = false;
  size_t enabled = 0;
  const std::function<void(int)> add = [&s, &enabled](int t) {
    if (s.In[size_t(t)]) return;
    s.In[size_t(t)] = 1;
    s.Members.push_back(t);
    s.Work.push_back(t);
    enabled += s.Enabled[size_t(t)];
  };
  const std::function<void()> addAll = [&all] { all = true; };
  static const Formula none;
  PredicateChangers changers(goal_ ? *goal_ : none, relations_, m, add, addAll, s.In.data());
  if (goal_) {
    changers.Add(node_, !goal_->Holds(node_, m, net));
  } else {
    add(key);
    changers.AddDisablers(key);  // the key stays enabled outside the set
  }
  while (!s.Work.empty() && !all && enabled < bound) {
    const int t = s.Work.back();
    s.Work.pop_back();
    if (!s.Enabled[size_t(t)]) {
      changers.AddEnablers(t);
      continue;
    }
    for (const PlaceChange& c : net.Changes(t))
      if (c.Delta() < 0) AddConflicts(m, c, s, add);
  }
  const Closure closure = all ? Closure::Whole : enabled >= bound ? Closure::Larger : Closure::Reduced;
  out.clear();
  for (const int32_t t : s.Members)
    if (s.Enabled[size_t(t)]) out.push_back(t);
  Clear(s);
  return closure;
}

// The enabled t lowers place c.Place. Either every transition that needs the place joins the
// set, or every one that raises it does, with those that need it and could still fire before
// t: with no raiser outside the set the count only falls along a sequence outside it, so one
// that lowers it below what t needs cannot come before t. The choice adding fewer new members
// is taken.
template <class Add>
void StubbornSets::AddConflicts(const int16_t* m, const PlaceChange& c, const Scratch& s, Add&& add) const {
  const std::span<const int32_t> needing = relations_.Needing(c.Place);
  const std::span<const PlaceChange> arcs = relations_.NeedingArcs(c.Place);
  const int tokens = m[c.Place];
  const auto beforeT = [&](size_t i) { return arcs[i].Delta() >= 0 || tokens + arcs[i].Delta() >= c.Consume; };
  size_t needingNew = 0, raisingNew = 0;
  for (size_t i = 0; i < needing.size(); ++i) {
    const bool fresh = !s.In[size_t(needing[i])];
    needingNew += fresh;
    raisingNew += fresh && beforeT(i);
  }
  for (const int32_t u : relations_.Raising(c.Place)) raisingNew += !s.In[size_t(u)];
  if (needingNew <= raisingNew) {
    for (const int32_t u : needing) add(u);
    return;
  }
  for (const int32_t u : relations_.Raising(c.Place)) add(u);
  for (size_t i = 0; i < needing.size(); ++i)
    if (beforeT(i)) add(needing[i]);
}

void StubbornSets::Clear(Scratch& s) const {
  for (const int32_t t : s.Members) s.In[size_t(t)] = 0;
  s.Members.clear();
  s.Work.clear();
}

}  // namespace zandorim
