/*
 * Works out counts and token maxima of a set by visiting the nodes of its diagram rather than its
 * elements. ForEachNode finds the distinct nodes under a root; methods that need an order sort
 * these by level, and the others recurse with a memo. Finished counts stay in counts_ from call to
 * call, and the counts of enabled markings draw on them. They hold only for one epoch of the node
 * store, and the set passed in must be live.
 */
#include "symbolic/MddCounting.h"

#include <algorithm>
#include <vector>

namespace zandorim {

// A shared child may be pushed many times, but seen lets it through once. A node comes after one
// of its parents, not necessarily after all of them, so callers that depend on levels sort the
// nodes themselves.
template <typename Visit>
void MddCounting::ForEachNode(MddId set, Visit visit) {
  std::vector<MddId> stack{set};
  std::unordered_map<MddId, bool> seen;
  while (!stack.empty()) {
    const MddId node = stack.back();
    stack.pop_back();
    if (node <= MddOne || !seen.emplace(node, true).second) continue;
    visit(node);
    for (size_t i = 0; i < mdd_.Width(node); ++i) stack.push_back(mdd_.Child(node, i));
  }
}

size_t MddCounting::NodeCount(MddId set) {
  size_t nodes = 0;
  ForEachNode(set, [&](MddId) { ++nodes; });
  return nodes;
}

// The list of a level is as long as its widest node, so nodes of widths 2 and 4 give 4 entries,
// and a value past the end is unused. The empty set gives an empty list for each level.
std::vector<std::vector<bool>> MddCounting::UsedValues(MddId set) {
  std::vector<std::vector<bool>> used(size_t(mdd_.Levels()));
  ForEachNode(set, [&](MddId node) {
    std::vector<bool>& values = used[size_t(mdd_.LevelOf(node) - 1)];
    if (values.size() < mdd_.Width(node)) values.resize(mdd_.Width(node), false);
    for (size_t i = 0; i < mdd_.Width(node); ++i)
      if (mdd_.Child(node, i) != MddEmpty) values[i] = true;
  });
  return used;
}

// Children before parents, by levels: a node's count is the sum of its children's.
BigCount MddCounting::Count(MddId set) {
  // The ids of Empty and One, 0 and 1, are also their counts.
  if (set <= MddOne) return BigCount(set);
  // A collection may free a node and its id may then name another one, so counts from an earlier
  // epoch are dropped.
  if (countsEpoch_ != mdd_.Epoch()) counts_.clear(), countsEpoch_ = mdd_.Epoch();
  if (const auto known = counts_.find(set); known != counts_.end()) return known->second;
  std::vector<MddId> nodes;
  ForEachNode(set, [&](MddId node) {
    if (!counts_.count(node)) nodes.push_back(node);
  });
  // Nodes with a known count were left out above, so at(child) finds each child either from an
  // earlier call or from a lower level finished in this loop.
  std::sort(nodes.begin(), nodes.end(), [&](MddId a, MddId b) { return mdd_.LevelOf(a) < mdd_.LevelOf(b); });
  for (const MddId node : nodes) {
    BigCount sum;
    for (size_t i = 0; i < mdd_.Width(node); ++i) {
      const MddId child = mdd_.Child(node, i);
      if (child == MddOne) sum += BigCount(1);
      else if (child != MddEmpty) sum += counts_.at(child);
    }
    counts_[node] = std::move(sum);
  }
  return counts_.at(set);
}

BigCount MddCounting::CountEnabled(MddId set, int event) {
  std::unordered_map<MddId, BigCount> memo;
  return CountEnabledAt(mdd_.Levels(), set, event, memo);
}

// Follows only the values at which the event can fire. Below its bottom level the event sets no
// condition, so the full count applies. The memo is keyed by node alone: a node has one level, but
// the entries hold for one event only.
BigCount MddCounting::CountEnabledAt(int level, MddId node, int event, std::unordered_map<MddId, BigCount>& memo) {
  if (node == MddEmpty) return BigCount();
  if (level < states_.Events()[size_t(event)].Bottom) return Count(node);
  if (const auto it = memo.find(node); it != memo.end()) return it->second;
  BigCount sum;
  for (size_t i = 0; i < mdd_.Width(node); ++i) {
    const MddId child = mdd_.Child(node, i);
    if (child != MddEmpty && states_.Fire(event, level, uint32_t(i)) >= 0)
      sum += CountEnabledAt(level - 1, child, event, memo);
  }
  return memo[node] = sum;
}

BigCount MddCounting::CountEnabledByEach(MddId set) {
  if (set == MddEmpty) return BigCount();
  std::vector<MddId> nodes;
  ForEachNode(set, [&](MddId node) { nodes.push_back(node); });
  // Top level first: the paths into a node all come through the level above, so its entry in above
  // is complete when it is read.
  std::sort(nodes.begin(), nodes.end(), [&](MddId a, MddId b) { return mdd_.LevelOf(a) > mdd_.LevelOf(b); });
  std::unordered_map<MddId, BigCount> above{{set, BigCount(1)}};  // paths from the top into the node
  BigCount total;
  std::vector<std::unordered_map<MddId, BigCount>> memos(states_.Events().size());  // per event
  for (size_t n = 0; n < nodes.size(); ++n) {
    const MddId node = nodes[n];
    if (n % 1024 == 0) mdd_.ThrowIfPastDeadline();
    const BigCount into = above.at(node);
    const int level = mdd_.LevelOf(node);
    // With 3 paths into the node and 2 paths from it that enable the event, 3 * 2 = 6 markings are
    // added.
    for (const int event : states_.EventsWithTop(level))
      total += into * CountEnabledAt(level, node, event, memos[size_t(event)]);
    for (size_t i = 0; i < mdd_.Width(node); ++i)
      if (const MddId child = mdd_.Child(node, i); child > MddOne) above[child] += into;
  }
  return total;
}

// A node that is not Empty has a path to One, so every value looked at here occurs in some element
// of the set.
int64_t MddCounting::MaxTokenInPlace(MddId set) {
  int64_t most = 0;
  ForEachNode(set, [&](MddId node) {
    const int level = mdd_.LevelOf(node);
    for (size_t i = 0; i < mdd_.Width(node); ++i)
      if (mdd_.Child(node, i) != MddEmpty)
        for (const int32_t tokens : states_.Tokens(level, uint32_t(i))) most = std::max<int64_t>(most, tokens);
  });
  return most;
}

int64_t MddCounting::MaxTokenPerMarking(MddId set) {
  std::unordered_map<MddId, int64_t> memo;
  return set == MddEmpty ? 0 : MaxSumAt(set, memo);
}

// The best sum from a node down does not depend on the path above it, so one memo entry per node
// is enough. If value 0 holds 2 tokens over a child worth 5, and value 1 holds 4 over a child
// worth 1, the result is 7. The node must not be Empty.
int64_t MddCounting::MaxSumAt(MddId node, std::unordered_map<MddId, int64_t>& memo) {
  if (node == MddOne) return 0;
  if (const auto it = memo.find(node); it != memo.end()) return it->second;
  const int level = mdd_.LevelOf(node);
  int64_t most = 0;
  for (size_t i = 0; i < mdd_.Width(node); ++i) {
    const MddId child = mdd_.Child(node, i);
    if (child == MddEmpty) continue;
    int64_t sum = 0;
    for (const int32_t tokens : states_.Tokens(level, uint32_t(i))) sum += tokens;
    most = std::max(most, sum + MaxSumAt(child, memo));
  }
  return memo[node] = most;
}

}  // namespace zandorim
