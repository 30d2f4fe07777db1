/*
 * Computes the fixpoint of the events over a set, and the one-step questions about them: image,
 * enabled markings, enabled events. Reachable enters Saturate, which goes down to the bottom first
 * and then calls FireLocally on the way up; FireLocally and Fire call each other, one level lower
 * each time. Child vectors in work are pinned because a collection may run inside those calls. The
 * one-step methods never collect, so they hold plain ids and add a memo to the shared cache.
 */
#include "symbolic/Saturation.h"

namespace zandorim {

MddId Saturation::Initial() {
  MddId node = MddOne;
  for (int level = 1; level <= mdd_.Levels(); ++level) node = mdd_.Make(level, {node});
  return node;
}

// The root has no pinned parent, so it is protected for the run. The result is not protected: the
// caller must do that before the next safe point.
MddId Saturation::Reachable(MddId set) {
  mdd_.Protect(set);
  const MddId reached = Saturate(mdd_.Levels(), set);
  mdd_.Unprotect(set);
  return reached;
}

// The node is pinned by the caller (a child of a pinned vector, or protected).
MddId Saturation::Saturate(int level, MddId node) {
  if (level == 0 || node == MddEmpty) return node;
  MddId result = MddEmpty;
  // Saturation has one operand. The 0 in the second place is Empty, which the cache never takes
  // for a freed node.
  if (cache_.Find(SaturateOp, node, 0, result)) return result;
  mdd_.CollectIfDue();
  std::vector<MddId> children(mdd_.Width(node));
  for (size_t i = 0; i < children.size(); ++i) children[i] = mdd_.Child(node, i);
  // The pin refers to the vector, not to a copy of its ids, so it covers each saturated child as
  // soon as it replaces the old one.
  const Mdd::Pin pin(mdd_, children);
  for (MddId& child : children) child = Saturate(level - 1, child);
  FireLocally(level, children);
  result = mdd_.Make(level, std::move(children));
  cache_.Store(SaturateOp, node, 0, result);
  // The result is already closed under these events, so saturating it later should end at the
  // cache.
  cache_.Store(SaturateOp, result, 0, result);
  return result;
}

// Fires the events whose top is this level until the node's children no longer grow. A value
// is worked again whenever its child grows, so each firing starts from the whole child.
void Saturation::FireLocally(int level, std::vector<MddId>& children) {
  if (states_.EventsWithTop(level).empty()) return;
  std::vector<size_t> work;
  std::vector<bool> queued(children.size(), false);
  // Pushed from the highest value down, so that the lowest is worked first.
  for (size_t i = children.size(); i-- > 0;)
    if (children[i] != MddEmpty) work.push_back(i), queued[i] = true;
  while (!work.empty()) {
    const size_t i = work.back();
    work.pop_back();
    // Cleared before the moves are tried, so a move that leads back to i and makes its child grow
    // can queue it again.
    queued[i] = false;
    const std::vector<LocalStates::Move> moves = states_.TopMoves(level, uint32_t(i));
    for (const LocalStates::Move& move : moves) {
      const MddId fired = Fire(level - 1, children[i], move.Event);
      if (fired == MddEmpty) continue;
      const size_t j = move.Next;
      // An event may lead to a value the node did not have yet. From children {A}, a move from
      // value 0 to 1 that fires A to B gives {A, B} and queues value 1.
      if (j >= children.size()) children.resize(j + 1, MddEmpty), queued.resize(j + 1, false);
      const MddId merged = sets_.Union(children[j], fired);
      // Equal sets have equal ids, so this comparison tells whether anything new came. The loop
      // ends once no move changes a child.
      if (merged == children[j]) continue;
      children[j] = merged;
      if (!queued[j]) work.push_back(j), queued[j] = true;
    }
  }
}

// The event fired on the levels from this one down to its bottom, then saturated; the node is
// saturated and pinned by the caller.
MddId Saturation::Fire(int level, MddId node, int event) {
  // Below its bottom level the event changes nothing, and the node is already saturated, so it is
  // returned as it is.
  if (node == MddEmpty || level < states_.Events()[size_t(event)].Bottom) return node;
  MddId result = MddEmpty;
  // FireOp lies in the range where the second operand is an event's number, so a collection does
  // not check it as a node.
  if (cache_.Find(FireOp, node, MddId(event), result)) return result;
  mdd_.CollectIfDue();
  std::vector<MddId> children =
      FiredChildren(level, node, event, [&](MddId child) { return Fire(level - 1, child, event); });
  const Mdd::Pin pin(mdd_, children);
  // Firing may have put together children that enable events with their top at this level, so the
  // level is closed again before the node is made. If no value could fire, children is empty and
  // the result is Empty.
  FireLocally(level, children);
  result = mdd_.Make(level, std::move(children));
  cache_.Store(FireOp, node, MddId(event), result);
  return result;
}

// The children of the node after the event fires on this level: each enabled value's child,
// taken further down by `below`, merged into the value the event leads to. The children made
// so far are pinned while `below` runs (it may be a safe point).
template <typename Below>
std::vector<MddId> Saturation::FiredChildren(int level, MddId node, int event, Below below) {
  std::vector<MddId> children;
  // Pinned while still empty: the pin follows the vector as it is resized and filled.
  const Mdd::Pin pin(mdd_, children);
  for (size_t i = 0; i < mdd_.Width(node); ++i) {
    if (mdd_.Child(node, i) == MddEmpty) continue;
    const int64_t next = states_.Fire(event, level, uint32_t(i));
    if (next < 0) continue;
    const MddId fired = below(mdd_.Child(node, i));
    if (fired == MddEmpty) continue;
    if (size_t(next) >= children.size()) children.resize(size_t(next) + 1, MddEmpty);
    // Several values may lead to the same next one. If values 1 and 3 both lead to 0, slot 0 gets
    // the union of their fired children.
    children[size_t(next)] = sets_.Union(children[size_t(next)], fired);
  }
  return children;
}

MddId Saturation::Image(MddId set, int event) {
  if (set == MddEmpty) return set;
  Memo memo;
  return ImageAt(mdd_.Levels(), set, event, memo);
}

MddId Saturation::ImageAt(int level, MddId node, int event, Memo& memo) {
  if (node == MddEmpty || level < states_.Events()[size_t(event)].Bottom) return node;
  if (const auto known = memo.find(node); known != memo.end()) return known->second;
  MddId result = MddEmpty;
  if (!cache_.Find(ImageOp, node, MddId(event), result)) {
    result = mdd_.Make(level, FiredChildren(level, node, event, [&](MddId child) { return ImageAt(level - 1, child, event, memo); }));
    cache_.Store(ImageOp, node, MddId(event), result);
  }
  // Cache hits are remembered too, since their slot may be overwritten before this node is met
  // again in the same walk.
  memo.emplace(node, result);
  return result;
}

MddId Saturation::EnabledByAny(MddId set) {
  if (set == MddEmpty) return set;
  Memo memo;
  return EnabledByAnyAt(mdd_.Levels(), set, memo);
}

// The children give the markings enabled by events with a lower top; the events with top at this
// level are then added by union. No event is tried at level 0, so One yields Empty.
MddId Saturation::EnabledByAnyAt(int level, MddId node, Memo& memo) {
  if (level == 0 || node == MddEmpty) return MddEmpty;
  if (const auto known = memo.find(node); known != memo.end()) return known->second;
  std::vector<MddId> children(mdd_.Width(node), MddEmpty);
  for (size_t i = 0; i < children.size(); ++i) children[i] = EnabledByAnyAt(level - 1, mdd_.Child(node, i), memo);
  MddId result = mdd_.Make(level, std::move(children));
  for (const int event : states_.EventsWithTop(level)) {
    // A memo is keyed by node alone, so each event needs its own.
    Memo eventMemo;
    result = sets_.Union(result, EnabledAt(level, node, event, eventMemo));
  }
  memo.emplace(node, result);
  return result;
}

std::vector<bool> Saturation::EventsEnabledIn(MddId set) {
  std::vector<bool> enabled(states_.Events().size(), false);
  std::vector<MddId> stack{set};
  std::unordered_map<MddId, bool> seen;
  std::vector<Memo> memos(enabled.size());
  while (!stack.empty()) {
    const MddId node = stack.back();
    stack.pop_back();
    if (node <= MddOne || !seen.emplace(node, true).second) continue;
    const int level = mdd_.LevelOf(node);
    // Each visited node lies on a path from the set, so one non-empty result proves the event
    // enabled in some marking. An event found is not tried again, and its memo serves all the
    // nodes of its top level.
    for (const int event : states_.EventsWithTop(level))
      if (!enabled[size_t(event)]) enabled[size_t(event)] = EnabledAt(level, node, event, memos[size_t(event)]) != MddEmpty;
    for (size_t i = 0; i < mdd_.Width(node); ++i) stack.push_back(mdd_.Child(node, i));
  }
  return enabled;
}

MddId Saturation::Enabled(MddId set, int event) {
  if (set == MddEmpty) return set;
  Memo memo;
  return EnabledAt(mdd_.Levels(), set, event, memo);
}

// Filters without moving: a child stays at its own value i, where FiredChildren would put it at
// the next value. If the event can fire on values 1 and 2 but not on 0, slot 0 stays Empty and the
// other two are filtered further down. The result is a subset of the node's set.
MddId Saturation::EnabledAt(int level, MddId node, int event, Memo& memo) {
  if (node == MddEmpty || level < states_.Events()[size_t(event)].Bottom) return node;
  if (const auto known = memo.find(node); known != memo.end()) return known->second;
  MddId result = MddEmpty;
  if (cache_.Find(EnabledOp, node, MddId(event), result)) {
    memo.emplace(node, result);
    return result;
  }
  std::vector<MddId> children(mdd_.Width(node), MddEmpty);
  for (size_t i = 0; i < children.size(); ++i)
    if (mdd_.Child(node, i) != MddEmpty && states_.Fire(event, level, uint32_t(i)) >= 0)
      children[i] = EnabledAt(level - 1, mdd_.Child(node, i), event, memo);
  result = mdd_.Make(level, std::move(children));
  cache_.Store(EnabledOp, node, MddId(event), result);
  memo.emplace(node, result);
  return result;
}

}  // namespace zandorim
