#include "symbolic/BackwardSaturation.h"

namespace zandorim {

BackwardSaturation::BackwardSaturation(Mdd& mdd, MddSets& sets, LocalStates& states, OperationCache& cache)
    : mdd_(mdd), sets_(sets), states_(states), cache_(cache) {
  for (int level = 1; level <= states_.Levels(); ++level) domains_.push_back(states_.ValueCount(level));
  sources_.resize(domains_.size());
  for (int level = 1; level <= states_.Levels(); ++level) {
    const size_t domain = domains_[size_t(level - 1)];
    std::vector<std::vector<Source>>& into = sources_[size_t(level - 1)];
    into.resize(domain);
    for (uint32_t value = 0; value < domain; ++value) {
      const std::vector<LocalStates::Move> moves = states_.TopMoves(level, value);  // a copy: values may grow
      for (const LocalStates::Move& move : moves)
        if (move.Next < domain) into[move.Next].push_back({move.Event, value});
    }
  }
}

MddId BackwardSaturation::CanReach(MddId set) {
  if (set == MddEmpty) return set;
  mdd_.Protect(set);
  const MddId reaching = Saturate(mdd_.Levels(), set);
  mdd_.Unprotect(set);
  return reaching;
}

// The node is pinned by the caller.
MddId BackwardSaturation::Saturate(int level, MddId node) {
  if (level == 0 || node == MddEmpty) return node;
  MddId result = MddEmpty;
  if (cache_.Find(BackSaturateOp, node, 0, result)) return result;
  mdd_.CollectIfDue();
  std::vector<MddId> children(mdd_.Width(node));
  for (size_t i = 0; i < children.size(); ++i) children[i] = mdd_.Child(node, i);
  const Mdd::Pin pin(mdd_, children);
  for (MddId& child : children) child = Saturate(level - 1, child);
  FireLocally(level, children);
  result = mdd_.Make(level, std::move(children));
  cache_.Store(BackSaturateOp, node, 0, result);
  cache_.Store(BackSaturateOp, result, 0, result);
  return result;
}

// Fires backwards the events whose top is this level until the children no longer grow: a
// value whose child grew is worked again, so that each firing starts from the whole child.
void BackwardSaturation::FireLocally(int level, std::vector<MddId>& children) {
  const std::vector<std::vector<Source>>& sources = sources_[size_t(level - 1)];
  std::vector<size_t> work;
  std::vector<bool> queued(children.size(), false);
  for (size_t j = children.size(); j-- > 0;)
    if (children[j] != MddEmpty) work.push_back(j), queued[j] = true;
  while (!work.empty()) {
    const size_t j = work.back();
    work.pop_back();
    queued[j] = false;
    if (j >= sources.size()) continue;
    for (const Source& source : sources[j]) {
      const MddId fired = Fire(level - 1, children[j], source.Event);
      if (fired == MddEmpty) continue;
      const size_t i = source.Value;
      if (i >= children.size()) children.resize(i + 1, MddEmpty), queued.resize(i + 1, false);
      const MddId merged = sets_.Union(children[i], fired);
      if (merged == children[i]) continue;
      children[i] = merged;
      if (!queued[i]) work.push_back(i), queued[i] = true;
    }
  }
}

// The event fired backwards from this level down to its bottom, then saturated backwards; the
// node is saturated and pinned by the caller.
MddId BackwardSaturation::Fire(int level, MddId node, int event) {
  if (node == MddEmpty || level < states_.Events()[size_t(event)].Bottom) return node;
  MddId result = MddEmpty;
  if (cache_.Find(BackFireOp, node, MddId(event), result)) return result;
  mdd_.CollectIfDue();
  std::vector<MddId> children =
      SourceChildren(level, node, event, [&](MddId child) { return Fire(level - 1, child, event); });
  const Mdd::Pin pin(mdd_, children);
  FireLocally(level, children);
  result = mdd_.Make(level, std::move(children));
  cache_.Store(BackFireOp, node, MddId(event), result);
  return result;
}

// The children of the markings the event leaves from on this level: for each known value the
// event leads from into a value of the node, that value's child taken further down by `below`.
// A value has one value after the event, so no two sources meet. The children made so far are
// pinned while `below` runs (it may be a safe point).
template <typename Below>
std::vector<MddId> BackwardSaturation::SourceChildren(int level, MddId node, int event, Below below) {
  std::vector<MddId> children;
  const Mdd::Pin pin(mdd_, children);
  const size_t domain = domains_[size_t(level - 1)];
  for (uint32_t i = 0; i < domain; ++i) {
    const int64_t next = states_.Fire(event, level, i);
    if (next < 0 || size_t(next) >= mdd_.Width(node)) continue;
    const MddId child = mdd_.Child(node, size_t(next));
    if (child == MddEmpty) continue;
    const MddId fired = below(child);
    if (fired == MddEmpty) continue;
    if (i >= children.size()) children.resize(size_t(i) + 1, MddEmpty);
    children[i] = fired;
  }
  return children;
}

MddId BackwardSaturation::PreImage(MddId set, int event) {
  if (set == MddEmpty) return set;
  return PreImageAt(mdd_.Levels(), set, event);
}

MddId BackwardSaturation::PreImageAt(int level, MddId node, int event) {
  if (node == MddEmpty || level < states_.Events()[size_t(event)].Bottom) return node;
  MddId result = MddEmpty;
  if (cache_.Find(PreImageOp, node, MddId(event), result)) return result;
  std::vector<MddId> children;
  if (level > states_.Events()[size_t(event)].Top) {
    children.resize(mdd_.Width(node), MddEmpty);
    for (size_t i = 0; i < children.size(); ++i) children[i] = PreImageAt(level - 1, mdd_.Child(node, i), event);
  } else {
    children = SourceChildren(level, node, event, [&](MddId child) { return PreImageAt(level - 1, child, event); });
  }
  result = mdd_.Make(level, std::move(children));
  cache_.Store(PreImageOp, node, MddId(event), result);
  return result;
}

}  // namespace zandorim
