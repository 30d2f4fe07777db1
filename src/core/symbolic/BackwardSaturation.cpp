#include "symbolic/BackwardSaturation.h"

namespace zandorim {

namespace {

constexpr MddId Anything = UINT32_MAX;  // PreImage's constraint: none

}  // namespace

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

MddId BackwardSaturation::CanReach(MddId set, MddId within) {
  if (set == MddEmpty || within == MddEmpty) return set;
  mdd_.Protect(set);
  mdd_.Protect(within);
  const MddId reaching = Saturate(mdd_.Levels(), set, within);
  mdd_.Unprotect(within);
  mdd_.Unprotect(set);
  return reaching;
}

// Both nodes are pinned by the caller; the result holds the node and is closed, inside
// `within`, under firing backwards the events with top at this level or below.
MddId BackwardSaturation::Saturate(int level, MddId node, MddId within) {
  if (level == 0 || node == MddEmpty || within == MddEmpty) return node;
  MddId result = MddEmpty;
  if (cache_.Find(BackSaturateOp, node, within, result)) return result;
  mdd_.CollectIfDue();
  std::vector<MddId> children(mdd_.Width(node));
  for (size_t i = 0; i < children.size(); ++i) children[i] = mdd_.Child(node, i);
  const Mdd::Pin pin(mdd_, children);
  for (size_t i = 0; i < children.size(); ++i) children[i] = Saturate(level - 1, children[i], mdd_.Child(within, i));
  FireLocally(level, children, within);
  result = mdd_.Make(level, std::move(children));
  cache_.Store(BackSaturateOp, node, within, result);
  return result;
}

// Fires backwards the events whose top is this level until the children no longer grow: a
// value whose child grew is worked again, so that each firing starts from the whole child.
void BackwardSaturation::FireLocally(int level, std::vector<MddId>& children, MddId within) {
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
      const size_t i = source.Value;
      const MddId allowed = mdd_.Child(within, i);
      if (allowed == MddEmpty) continue;
      const MddId fired = Fire(level - 1, children[j], source.Event, allowed);
      if (fired == MddEmpty) continue;
      if (i >= children.size()) children.resize(i + 1, MddEmpty), queued.resize(i + 1, false);
      const MddId merged = sets_.Union(children[i], fired);
      if (merged == children[i]) continue;
      children[i] = merged;
      if (!queued[i]) work.push_back(i), queued[i] = true;
    }
  }
}

// The markings of `within` that the event leads from into the node, fired backwards from this
// level down to the event's bottom, then saturated inside `within`. Below the bottom the event
// changes nothing: the part of the node inside `within`, saturated there.
MddId BackwardSaturation::Fire(int level, MddId node, int event, MddId within) {
  if (node == MddEmpty || within == MddEmpty) return MddEmpty;
  if (level == 0) return node;
  MddId result = MddEmpty;
  if (cache_.Find(FireOp(event), node, within, result)) return result;
  mdd_.CollectIfDue();
  if (level < states_.Events()[size_t(event)].Bottom) {
    const std::vector<MddId> inside{sets_.Intersection(node, within)};
    const Mdd::Pin pin(mdd_, inside);
    result = Saturate(level, inside[0], within);
  } else {
    std::vector<MddId> children = SourceChildren(level, node, event, within,
                              [&](MddId child, MddId allowed) { return Fire(level - 1, child, event, allowed); });
    const Mdd::Pin pin(mdd_, children);
    FireLocally(level, children, within);
    result = mdd_.Make(level, std::move(children));
  }
  cache_.Store(FireOp(event), node, within, result);
  return result;
}

// The children of the markings the event leads from on this level into the node: for each of
// the node's values, each known value the event leads from into it (inside `within` unless
// that is Anything) gets the value's child taken further down by `below`. A value has one
// value after the event, so no two sources meet. The children made so far are pinned while
// `below` runs (it may be a safe point).
template <typename Below>
std::vector<MddId> BackwardSaturation::SourceChildren(int level, MddId node, int event, MddId within, Below below) {
  std::vector<MddId> children;
  const Mdd::Pin pin(mdd_, children);
  const bool touched = states_.Touches(event, level);
  const std::vector<std::vector<uint32_t>>* sources = touched ? &SourcesOf(event, level) : nullptr;
  const uint32_t same[1] = {0};
  for (size_t j = 0; j < mdd_.Width(node); ++j) {
    const MddId child = mdd_.Child(node, j);
    if (child == MddEmpty) continue;
    if (touched && j >= sources->size()) break;
    const uint32_t* from = touched ? (*sources)[j].data() : same;
    const size_t count = touched ? (*sources)[j].size() : 1;
    for (size_t k = 0; k < count; ++k) {
      const uint32_t i = touched ? from[k] : uint32_t(j);
      const MddId allowed = within == Anything ? Anything : mdd_.Child(within, i);
      if (allowed == MddEmpty) continue;
      const MddId fired = below(child, allowed);
      if (fired == MddEmpty) continue;
      if (i >= children.size()) children.resize(size_t(i) + 1, MddEmpty);
      children[i] = fired;
    }
  }
  return children;
}

const std::vector<std::vector<uint32_t>>& BackwardSaturation::SourcesOf(int event, int level) {
  const SymbolicEvent& e = states_.Events()[size_t(event)];
  if (eventSources_.empty()) {
    eventSources_.resize(states_.Events().size());
    eventSourcesKnown_.resize(states_.Events().size());
  }
  std::vector<std::vector<std::vector<uint32_t>>>& levels = eventSources_[size_t(event)];
  if (levels.empty()) levels.resize(size_t(e.Top - e.Bottom + 1)), eventSourcesKnown_[size_t(event)].resize(levels.size());
  const size_t at = size_t(level - e.Bottom);
  if (!eventSourcesKnown_[size_t(event)][at]) {
    const size_t domain = domains_[size_t(level - 1)];
    std::vector<std::vector<uint32_t>> into(domain);
    for (uint32_t i = 0; i < domain; ++i) {
      const int64_t next = states_.Fire(event, level, i);
      if (next >= 0 && size_t(next) < domain) into[size_t(next)].push_back(i);
    }
    levels[at] = std::move(into);
    eventSourcesKnown_[size_t(event)][at] = true;
  }
  return levels[at];
}

MddId BackwardSaturation::PreImageOfAll(MddId set) {
  if (set == MddEmpty) return set;
  std::unordered_map<MddId, MddId> memo;
  return PreImageOfAllAt(mdd_.Levels(), set, memo);
}

MddId BackwardSaturation::PreImageOfAllAt(int level, MddId node, std::unordered_map<MddId, MddId>& memo) {
  if (level == 0 || node == MddEmpty) return MddEmpty;  // no event has its top below level 1
  if (const auto known = memo.find(node); known != memo.end()) return known->second;
  std::vector<MddId> children(mdd_.Width(node), MddEmpty);
  for (size_t i = 0; i < children.size(); ++i) children[i] = PreImageOfAllAt(level - 1, mdd_.Child(node, i), memo);
  MddId result = mdd_.Make(level, std::move(children));
  for (const int event : states_.EventsWithTop(level)) {
    std::unordered_map<MddId, MddId> eventMemo;
    result = sets_.Union(result, PreImageAt(level, node, event, eventMemo));
  }
  memo.emplace(node, result);
  return result;
}

MddId BackwardSaturation::PreImage(MddId set, int event) {
  if (set == MddEmpty) return set;
  std::unordered_map<MddId, MddId> memo;
  return PreImageAt(mdd_.Levels(), set, event, memo);
}

MddId BackwardSaturation::PreImageAt(int level, MddId node, int event, std::unordered_map<MddId, MddId>& memo) {
  if (node == MddEmpty || level < states_.Events()[size_t(event)].Bottom) return node;
  if (const auto known = memo.find(node); known != memo.end()) return known->second;
  MddId result = MddEmpty;
  if (cache_.Find(PreImageOp, node, MddId(event), result)) {
    memo.emplace(node, result);
    return result;
  }
  std::vector<MddId> children;
  if (level > states_.Events()[size_t(event)].Top) {
    children.resize(mdd_.Width(node), MddEmpty);
    for (size_t i = 0; i < children.size(); ++i) children[i] = PreImageAt(level - 1, mdd_.Child(node, i), event, memo);
  } else {
    children = SourceChildren(level, node, event, Anything,
                              [&](MddId child, MddId) { return PreImageAt(level - 1, child, event, memo); });
  }
  result = mdd_.Make(level, std::move(children));
  cache_.Store(PreImageOp, node, MddId(event), result);
  memo.emplace(node, result);
  return result;
}

}  // namespace zandorim
