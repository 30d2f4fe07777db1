/*
 * Solves y·A = 0 by building one row per unknown, removing one column after another and collecting
 * the rows with nothing left in Rest. rows_ and bits_ run in parallel: the support of row r is the
 * words_ words from r * words_ on, and Add extends both together. Step builds the next rows aside
 * and moves them in only when it succeeds, so after an early stop Run still finds the rows of the
 * last finished step whole.
 */
#include "structure/FarkasElimination.h"

#include <algorithm>
#include <bit>
#include <numeric>

namespace zandorim {

namespace {

// Rest is what the combination in Unknowns leaves of A's rows, so an empty Rest marks a solution.
// Both parts have to be scaled and divided together to keep this true.
struct WorkRow {
  SparseRow Rest;     // the entries in columns not yet eliminated (dense column numbers)
  SparseRow Unknowns;  // the part in I
};

int64_t Gcd(int64_t a, int64_t b) { return std::gcd(a < 0 ? -a : a, b < 0 ? -b : b); }

// x * a + y * b over the union of their columns, leaving out the column `skip`; false when an
// entry would pass 64 bits.
bool Combine(const SparseRow& a, int64_t x, const SparseRow& b, int64_t y, int skip, SparseRow& out) {
  out.clear();
  // Both inputs must be sorted by column: the merge takes the smaller head, or both heads when
  // their columns match, and so out is sorted too.
  size_t i = 0, k = 0;
  while (i < a.size() || k < b.size()) {
    int column;
    int64_t value = 0, term = 0;
    if (k == b.size() || (i < a.size() && a[i].first < b[k].first)) {
      column = a[i].first;
      if (__builtin_mul_overflow(a[i++].second, x, &value)) return false;
    } else if (i == a.size() || b[k].first < a[i].first) {
      column = b[k].first;
      if (__builtin_mul_overflow(b[k++].second, y, &value)) return false;
    } else {
      column = a[i].first;
      if (__builtin_mul_overflow(a[i++].second, x, &value) || __builtin_mul_overflow(b[k++].second, y, &term) ||
          __builtin_add_overflow(value, term, &value))
        return false;
    }
    // Entries that cancel are dropped; a stored zero would keep a solved row's Rest from being
    // empty.
    if (column != skip && value != 0) out.emplace_back(column, value);
  }
  return true;
}

// Keeps the numbers small, so that later steps reach the 64-bit limit later. The divisor spans
// both parts: Rest {4} with Unknowns {2, 6} has g = 2 and becomes {2} with {1, 3}.
void DivideByGcd(WorkRow& row) {
  int64_t g = 0;
  for (const SparseRow* part : {&row.Rest, &row.Unknowns}) {
    for (const auto& [column, value] : *part) g = Gcd(g, value);
  }
  if (g <= 1) return;
  for (SparseRow* part : {&row.Rest, &row.Unknowns}) {
    for (auto& entry : *part) entry.second /= g;
  }
}

class Elimination {
 public:
  // A support has one bit per input row, rounded up to whole words: 70 rows take (70 + 63) / 64 =
  // 2 words.
  Elimination(const std::vector<SparseRow>& rows, size_t limit, uint64_t workLimit)
      : words_((rows.size() + 63) / 64), limit_(limit), workLeft_(workLimit) {
    std::vector<int> columns;
    for (const SparseRow& row : rows) {
      for (const auto& entry : row) columns.push_back(entry.first);
    }
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    remaining_.assign(columns.size(), 1);
    for (size_t i = 0; i < rows.size(); ++i) {
      WorkRow row;
      for (const auto& [column, value] : rows[i]) {
        if (value == 0) continue;
        // Columns become their positions in the sorted list, so 3, 17 and 40 turn into 0, 1 and 2,
        // and the vectors indexed by column stay short.
        const int dense = int(std::lower_bound(columns.begin(), columns.end(), column) - columns.begin());
        row.Rest.emplace_back(dense, value);
      }
      std::sort(row.Rest.begin(), row.Rest.end());
      // Row i starts as unknown i alone; if it has no non-zero entry, it is a solution from the
      // start.
      row.Unknowns.emplace_back(int(i), 1);
      Add(std::move(row), rows_, bits_);
    }
  }

  EliminationResult Run() {
    EliminationResult result;
    for (int done = 1; done <= static_cast<int>(remaining_.size()); ++done) {
      const int column = NextColumn();
      if (column < 0) break;
      if (!Step(column, done, result.End)) break;
      remaining_[size_t(column)] = 0;
    }
    for (const WorkRow& row : rows_) {
      if (row.Rest.empty()) result.Solutions.push_back(row.Unknowns);
    }
    std::sort(result.Solutions.begin(), result.Solutions.end(), [](const SparseRow& a, const SparseRow& b) {
      return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                          [](const SparseEntry& x, const SparseEntry& y) { return x.first < y.first; });
    });
    return result;
  }

 private:
  void Add(WorkRow row, std::vector<WorkRow>& rows, std::vector<uint64_t>& bits) const {
    const size_t at = bits.size();
    bits.resize(at + words_, 0);
    for (const auto& entry : row.Unknowns) bits[at + size_t(entry.first) / 64] |= uint64_t(1) << (entry.first % 64);
    rows.push_back(std::move(row));
  }

  static int64_t EntryIn(const WorkRow& row, int column) {
    // INT64_MIN makes the sought pair the least one of this column, so the search lands on the
    // column's entry whatever its value.
    const auto it = std::lower_bound(row.Rest.begin(), row.Rest.end(), SparseEntry{column, INT64_MIN});
    return it != row.Rest.end() && it->first == column ? it->second : 0;
  }

  // The column whose elimination makes the fewest new rows; -1 when none is left.
  int NextColumn() const {
    std::vector<int64_t> positive(remaining_.size(), 0), negative(remaining_.size(), 0);
    for (const WorkRow& row : rows_) {
      for (const auto& [column, value] : row.Rest) ++(value > 0 ? positive : negative)[size_t(column)];
    }
    int best = -1;
    int64_t bestCost = 0;
    for (size_t c = 0; c < remaining_.size(); ++c) {
      if (!remaining_[c]) continue;
      // Pairs that may be added, less the rows that go: 2 positive and 3 negative rows cost 6 - 5
      // = 1, while 1 and 4 cost 4 - 5 = -1 and are taken first. It is an upper estimate, as Step
      // rejects some pairs. Equal costs go to the lower column.
      const int64_t cost = positive[c] * negative[c] - positive[c] - negative[c];
      if (best < 0 || cost < bestCost) {
        best = int(c);
        bestCost = cost;
      }
    }
    return best;
  }

  // Whether some row other than a and b has its support inside `join`.
  bool SomeOtherInside(const uint64_t* join, size_t a, size_t b) const {
    for (size_t r = 0; r < rows_.size(); ++r) {
      if (r == a || r == b) continue;
      const uint64_t* bits = &bits_[r * words_];
      size_t w = 0;
      while (w < words_ && (bits[w] & ~join[w]) == 0) ++w;
      if (w == words_) return true;
    }
    return false;
  }

  bool Step(int column, int done, EliminationEnd& end) {
    std::vector<size_t> positive, negative;
    std::vector<WorkRow> next;
    std::vector<uint64_t> nextBits;
    for (size_t r = 0; r < rows_.size(); ++r) {
      const int64_t v = EntryIn(rows_[r], column);
      if (v > 0) positive.push_back(r);
      if (v < 0) negative.push_back(r);
      // Only rows with a zero here are carried over. The others live on just through their pairs,
      // so a column with entries of one sign drops them all.
      if (v == 0) Add(rows_[r], next, nextBits);
    }
    if (next.size() > limit_) {
      end = EliminationEnd::RowLimit;
      return false;
    }
    std::vector<uint64_t> join(words_);
    for (const size_t a : positive) {
      const int64_t va = EntryIn(rows_[a], column);
      for (const size_t b : negative) {
        if (!Spend(words_)) {
          end = EliminationEnd::WorkLimit;
          return false;
        }
        int size = 0;
        for (size_t w = 0; w < words_; ++w) {
          join[w] = bits_[a * words_ + w] | bits_[b * words_ + w];
          size += std::popcount(join[w]);
        }
        // The cheap test comes first, so the scan over all rows is paid for only by pairs that
        // pass it. In the first step done is 1, and two single unknowns join to 2, which is
        // allowed.
        if (size > done + 1) continue;
        if (!Spend(rows_.size() * words_)) {
          end = EliminationEnd::WorkLimit;
          return false;
        }
        // The comparison is with the rows as they stood before this step, so the order in which
        // pairs are tried does not change the verdict.
        if (SomeOtherInside(join.data(), a, b)) continue;
        // Negated so that both factors are positive, which keeps the unknowns from turning
        // negative or cancelling. With 4 in row a and -6 in row b, g is 2 and the factors are 3
        // and 2: 4 * 3 - 6 * 2 = 0.
        const int64_t vb = -EntryIn(rows_[b], column);
        const int64_t g = Gcd(va, vb);
        WorkRow row;
        if (!Combine(rows_[a].Rest, vb / g, rows_[b].Rest, va / g, column, row.Rest) ||
            !Combine(rows_[a].Unknowns, vb / g, rows_[b].Unknowns, va / g, -1, row.Unknowns)) {
          end = EliminationEnd::NumberLimit;
          return false;
        }
        DivideByGcd(row);
        Add(std::move(row), next, nextBits);
        if (next.size() > limit_) {
          end = EliminationEnd::RowLimit;
          return false;
        }
      }
    }
    rows_ = std::move(next);
    bits_ = std::move(nextBits);
    return true;
  }

  // Takes the words of support bits about to be compared from what is left; false when they
  // are more.
  bool Spend(uint64_t words) {
    // Compared before subtracting, as the unsigned rest would wrap round.
    if (words > workLeft_) return false;
    workLeft_ -= words;
    return true;
  }

  size_t words_;
  size_t limit_;
  uint64_t workLeft_;
  std::vector<uint8_t> remaining_;
  std::vector<WorkRow> rows_;
  std::vector<uint64_t> bits_;
};

}  // namespace

EliminationResult MinimalSemiflowSolutions(const std::vector<SparseRow>& rows, size_t rowLimit,
                                           uint64_t workLimit) {
  return Elimination(rows, rowLimit, workLimit).Run();
}

}  // namespace zandorim
