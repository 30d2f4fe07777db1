#pragma once
// BigCount: a whole number of any size, at least 0, for the counts of a symbolic state space
// (markings and edges, often far beyond 64 bits). Only what counting needs: sums, products,
// comparison, and the decimal text the contest prints.

#include <cstdint>
#include <string>
#include <vector>

namespace zandorim {

class BigCount {
 public:
  BigCount() = default;
  BigCount(uint64_t value);  // NOLINT: a count converts from a machine number

  BigCount& operator+=(const BigCount& other);
  friend BigCount operator+(BigCount a, const BigCount& b) { return a += b; }
  friend BigCount operator*(const BigCount& a, const BigCount& b);
  bool operator==(const BigCount& other) const = default;
  bool IsZero() const { return limbs_.empty(); }

  // Decimal digits, without sign or separators; "0" for zero.
  std::string Decimal() const;

 private:
  std::vector<uint32_t> limbs_;  // base 2^32, least significant first, no leading zero limb
};

}  // namespace zandorim
