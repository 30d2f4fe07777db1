#pragma once
// FarkasElimination: the minimal-support non-negative integer solutions y of y·A = 0, where
// A has one row per unknown.
//
// The Farkas algorithm starts from [A | I] and eliminates the columns of A one at a time:
// every row with a zero in the column stays, and every pair of rows of opposite signs is
// combined into a row with a zero there. A combined row is kept only when no other row's
// support (its part in I) lies inside the union of the pair's supports, and when that union
// is not larger than the number of columns eliminated plus one: that is when the pair is
// adjacent, so the rows are at every step exactly the minimal-support solutions of the
// columns done so far (the double-description rule). The result is the unique generating set
// of the cone of solutions, each row divided by the greatest common divisor of its entries.
//
// The number of rows can grow exponentially with the columns. When a step would keep more
// than the row limit, or an entry would pass 64 bits, the elimination stops: the rows that
// are already solutions of every column are still minimal-support solutions, and they are
// returned, marked as not all of them. A work limit, when given, stops it the same way once
// the pairs tried and the rows compared with them pass that many words of support bits: a
// bound on the time for the callers that only profit from semiflows and must not wait long.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace zandorim {

using SparseEntry = std::pair<int, int64_t>;  // column (or unknown) and a non-zero value
using SparseRow = std::vector<SparseEntry>;   // sorted by column

enum class EliminationEnd : int8_t {
  Complete,     // every minimal-support solution is there
  RowLimit,     // a step would have kept more rows than the limit
  NumberLimit,  // an entry would have passed 64 bits
  WorkLimit,    // the work limit was reached
};

struct EliminationResult {
  std::vector<SparseRow> Solutions;  // over the unknowns, entries positive; sorted by support
  EliminationEnd End = EliminationEnd::Complete;
};

// rows[i]: the non-zero entries of A's row i. Columns are any non-negative numbers.
inline constexpr uint64_t NoWorkLimit = UINT64_MAX;
EliminationResult MinimalSemiflowSolutions(const std::vector<SparseRow>& rows, size_t rowLimit,
                                           uint64_t workLimit = NoWorkLimit);

}  // namespace zandorim
