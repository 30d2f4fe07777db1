#include <algorithm>
#include <cstring>

#include "reach/TreeExpansion.h"

namespace zandorim {

namespace {

// Copies a packed row by words: both rows are followed by at least PackedLayout::Padding bytes
// that may be written (the destination's are the next row's, written after it).
void CopyRow(uint8_t* to, const uint8_t* from, size_t rowBytes) {
  static_assert(PackedLayout::Padding >= sizeof(uint64_t));
  for (size_t i = 0; i < rowBytes; i += sizeof(uint64_t)) {
    uint64_t word;
    std::memcpy(&word, from + i, sizeof word);
    std::memcpy(to + i, &word, sizeof word);
  }
}

// A child of a parent with ω, held whole: the parent's row with the transition's changes made
// wherever it holds no ω. Returns its token sum.
inline int32_t AddOmegaChild(const CompiledNet& net, const int16_t* row, size_t stride, int t, int32_t sum,
                             uint64_t hash, ReachTree::Expansion& out) {
  const size_t at = out.omegaRows.size();
  out.omegaRows.insert(out.omegaRows.end(), row, row + stride);
  int16_t* m = out.omegaRows.data() + at;
  for (const PlaceChange& c : net.Changes(t)) {
    int16_t& tokens = m[c.Place];
    if (tokens == Omega) continue;
    const auto after = static_cast<int16_t>(tokens + c.Delta());
    hash += MarkingTable::Term(c.Place, after) - MarkingTable::Term(c.Place, tokens);
    sum += c.Delta();
    tokens = after;
  }
  out.omegaHashes.push_back(hash);
  return sum;
}

// A plain child: its parent's packed row with the fields of the places that change written
// anew. A child whose counts the layout cannot hold is also kept whole in tooWide. Returns its
// token sum.
inline int32_t AddPlainChild(const CompiledNet& net, const PackedLayout& layout, const int16_t* row, int placeCount,
                             const uint8_t* parentPacked, int t, int32_t sum, uint64_t hash,
                             ReachTree::Expansion& out) {
  // The child's row is made in the thread's own scratch and then stored whole: plainRows is
  // read by the lookups on other threads, and changing its fields in place would wait for
  // each of its lines to come back.
  const size_t rowBytes = layout.RowBytes();
  uint8_t* packed = out.childPacked.data();
  CopyRow(packed, parentPacked, rowBytes);
  bool fits = true;
  for (const PlaceChange& c : net.Changes(t)) {
    const int16_t tokens = row[c.Place];
    const auto after = static_cast<int16_t>(tokens + c.Delta());
    hash += MarkingTable::Term(c.Place, after) - MarkingTable::Term(c.Place, tokens);
    sum += c.Delta();
    if (layout.Fits(c.Place, after)) {
      layout.Set(packed, c.Place, after);
    } else {
      fits = false;
    }
  }
  if (!fits) {
    // The layout must widen before this chunk can be made (and is then made again).
    int16_t* child = out.childRow.data();
    std::copy(row + 1, row + 1 + placeCount, child + 1);
    net.Apply(child, t);
    out.tooWide.insert(out.tooWide.end(), out.childRow.begin(), out.childRow.end());
  }
  // Fields are read through words: the rows end in the layout's padding. The rows grow by
  // doubling, and take their size when the expansion ends.
  const size_t index = out.plainHashes.size();
  const size_t need = (index + 1) * rowBytes + PackedLayout::Padding;
  if (out.plainRows.size() < need) out.plainRows.resize(std::max(need, 2 * out.plainRows.size()));
  CopyRow(out.plainRows.data() + index * rowBytes, packed, rowBytes);
  out.plainHashes.push_back(hash);
  out.mayInsert.push_back(1);
  return sum;
}

// Records the first entry of the chain (oldest first) that the child covers, if any, with the
// child's marking m widened to ω where it is greater.
inline void RecordCovering(int placeCount, uint32_t child, uint32_t row, int32_t childSum, const int16_t* m, bool omega,
                    ReachTree::Expansion& out) {
  const size_t stride = size_t(placeCount) + 1;
  uint32_t support = 0;
  bool supportKnown = false;
  for (const ReachTree::Expansion::ChainEntry& entry : out.chain) {
    if (!omega && entry.Sum >= childSum) continue;
    if (!supportKnown) {
      support = SupportOf(m, placeCount, true);
      supportKnown = true;
    }
    if ((entry.Support & ~support) != 0) continue;
    const int16_t* old = out.chainRows.data() + entry.Row;
    bool covered = true;
    for (int k = 1; k <= placeCount && covered; ++k) covered = m[k] == Omega || m[k] >= old[k];
    if (!covered || !Covers(placeCount, m, old, out.greater.data())) continue;
    const auto widenedRow = static_cast<uint32_t>(out.widenedRows.size() / stride);
    out.coverings.push_back({child, entry.Open, widenedRow});
    if (!omega) out.mayInsert[row] = 0;  // a child that covers an ancestor gets ω instead
    out.widenedRows.resize(out.widenedRows.size() + stride);
    int16_t* widened = out.widenedRows.data() + size_t(widenedRow) * stride;
    for (int k = 1; k <= placeCount; ++k) widened[k] = out.greater[k] ? Omega : m[k];
    return;
  }
}

}  // namespace

void ReachTree::Expand(uint32_t parentsFirstId, size_t firstParent, size_t endParent, bool counted,
                       Expansion& out) const {
  out.Clear();
  const size_t stride = size_t(placeCount_) + 1;
  const size_t rowBytes = plain_.Layout().RowBytes();
  out.parentRow.resize(stride);
  out.childRow.resize(stride);
  out.ancestorRow.resize(stride);
  out.greater.resize(stride);
  out.childPacked.resize(rowBytes + PackedLayout::Padding);
  for (size_t p = firstParent; p < endParent; ++p) ExpandParent(parentsFirstId, p, counted, out);
  out.plainRows.resize(out.plainHashes.size() * rowBytes + PackedLayout::Padding);
}

void ReachTree::ExpandParent(uint32_t parentsFirstId, size_t p, bool counted, Expansion& out) const {
  const size_t stride = size_t(placeCount_) + 1;
  const int parentLevel = Levels() - 1;
  Expansion::Parent& parent = out.parents.emplace_back();
  const uint32_t open = lastFirstOpen_ + static_cast<uint32_t>(p);  // without noneGreater_
  int16_t* row = out.parentRow.data();
  const bool omega = ParentMarking(parentsFirstId, p, row);  // children keep every ω of their parent
  const int32_t sum = SumOf(row, placeCount_);
  parent.Kind = omega ? Expansion::State::Omega : Expansion::State::Plain;
  parent.Least = noneGreater_ ? sum : LeastSumOf(open, sum, parentLevel);
  parent.FirstChild = out.childCount;
  parent.FirstRow = static_cast<uint32_t>(omega ? out.omegaHashes.size() : out.plainHashes.size());
  const uint8_t* parentPacked = omega ? nullptr : plain_.Packed(ParentPlainId(parentsFirstId, p));
  const int32_t largestSum = AddChildren(row, sum, parentPacked, counted, out);
  parent.Children = out.childCount - parent.FirstChild;
  if (parent.Children == 0) {
    // Its HANGS node carries its marking.
    parent.FirstChild = static_cast<uint32_t>(out.hangsRows.size() / stride);
    out.hangsRows.insert(out.hangsRows.end(), row, row + stride);
    return;
  }
  if (!noneGreater_) FindCoverings(open, row, sum, largestSum, parentLevel, out);
}

int32_t ReachTree::AddChildren(const int16_t* row, int32_t sum, const uint8_t* parentPacked, bool counted,
                               Expansion& out) const {
  const size_t stride = size_t(placeCount_) + 1;
  const PackedLayout& layout = plain_.Layout();
  const uint64_t parentHash = omega_.Hash(row);
  int32_t largestSum = INT32_MIN;
  if (out.candidates.empty()) out.candidates = enabling_.MakeScratch();
  // Gathered first, so that the children are made in a loop of this function's own, where
  // the compiler keeps them inline.
  out.enabled.clear();
  enabling_.ForEachEnabledGathering(row, out.marked, out.candidates, [&](int t) { out.enabled.push_back(int16_t(t)); });
  for (const int16_t t : out.enabled) {
    const int32_t childSum =
        parentPacked ? AddPlainChild(net_, layout, row, placeCount_, parentPacked, t, sum, parentHash, out)
                     : AddOmegaChild(net_, row, stride, t, sum, parentHash, out);
    if (!counted) out.children.push_back({childSum, t});
    ++out.childCount;
    largestSum = std::max(largestSum, childSum);
  }
  return largestSum;
}

void ReachTree::FindCoverings(uint32_t open, const int16_t* row, int32_t sum, int32_t largestSum, int parentLevel,
                              Expansion& out) const {
  const Expansion::Parent& parent = out.parents.back();
  // The parent and its ancestors whose sum is below the largest sum of its children (all of
  // them when the children hold ω), oldest first: climbed once for all the children.
  const bool omega = parent.Kind == Expansion::State::Omega;
  out.chain.clear();
  out.chainRows.clear();
  if (omega) {
    GatherOmegaChain(open, row, out);
  } else {
    GatherPlainChain(open, row, sum, largestSum, parentLevel, out);
  }
  if (out.chain.empty()) return;
  std::reverse(out.chain.begin(), out.chain.end());

  // The oldest ancestor each child covers. Whether an equal marking met before that ancestor
  // makes the child EXIST instead is for the classification to say.
  const size_t stride = size_t(placeCount_) + 1;
  for (uint32_t c = parent.FirstChild; c < out.childCount; ++c) {
    const Expansion::Child& child = out.children[c];
    const uint32_t at = parent.FirstRow + (c - parent.FirstChild);  // its row
    const int16_t* m = out.childRow.data();
    if (omega) {
      m = out.omegaRows.data() + size_t(at) * stride;
    } else {
      ChildMarking(row, child.Transition, out.childRow.data());
    }
    RecordCovering(placeCount_, c, at, child.Sum, m, omega, out);
  }
}

void ReachTree::GatherPlainChain(uint32_t open, const int16_t* row, int32_t sum, int32_t largestSum, int level,
                                 Expansion& x) const {
  // Without ω an ancestor's marking is its child's with the child's transition undone, so the
  // chain is climbed without reading the index; only the entries that some child might
  // cover (sum below the largest child's) are kept.
  const size_t stride = size_t(placeCount_) + 1;
  int16_t* m = x.ancestorRow.data();
  std::copy(row + 1, row + stride, m + 1);
  for (uint32_t a = open;;) {
    if (LeastSumOf(a, sum, level) >= largestSum) return;
    if (sum < largestSum) {
      const size_t at = x.chainRows.size();
      x.chainRows.insert(x.chainRows.end(), m, m + stride);
      x.chain.push_back({a, sum, SupportOf(m, placeCount_, false), at});
    }
    const uint32_t parent = open_[a].Parent;
    if (parent == None) return;
    const int16_t t = transition_[a];
    if (t > 0) {
      for (const PlaceChange& c : net_.Changes(t)) {
        m[c.Place] = static_cast<int16_t>(m[c.Place] - c.Delta());
        sum -= c.Delta();
      }
    } else {
      MarkingOf(parent, m);  // a node read back from a GraphFile
      sum = SumOf(m, placeCount_);
    }
    a = parent;
    --level;
  }
}

void ReachTree::GatherOmegaChain(uint32_t open, const int16_t* row, Expansion& x) const {
  const size_t stride = size_t(placeCount_) + 1;
  for (uint32_t a = open; a != None; a = open_[a].Parent) {
    const size_t at = x.chainRows.size();
    x.chainRows.resize(at + stride);
    int16_t* m = x.chainRows.data() + at;
    if (a == open) {
      std::copy(row + 1, row + stride, m + 1);
    } else {
      MarkingOf(a, m);
    }
    x.chain.push_back({a, SumOf(m, placeCount_), SupportOf(m, placeCount_, false), at});
  }
}

void ReachTree::ChildMarking(const int16_t* parent, int transition, int16_t* child) const {
  std::copy(parent + 1, parent + 1 + placeCount_, child + 1);
  net_.Apply(child, transition);
}

}  // namespace zandorim
