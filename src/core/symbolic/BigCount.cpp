/*
 * Does exact arithmetic on numbers held as 32-bit limbs, lowest first, with zero as no limbs at
 * all. Each step runs in 64 bits, so that a limb's result and its carry fit together. Results
 * carry no zero limb on top, because IsZero and the defaulted equality compare the limbs as they
 * stand.
 */
#include "symbolic/BigCount.h"

#include <algorithm>

namespace zandorim {

BigCount::BigCount(uint64_t value) {
  // 2^32 + 5 becomes the limbs 5, 1; zero enters no round and leaves the vector empty.
  while (value != 0) {
    limbs_.push_back(uint32_t(value));
    value >>= 32;
  }
}

BigCount& BigCount::operator+=(const BigCount& other) {
  if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size(), 0);
  uint64_t carry = 0;
  for (size_t i = 0; i < limbs_.size(); ++i) {
    const uint64_t sum = uint64_t(limbs_[i]) + (i < other.limbs_.size() ? other.limbs_[i] : 0) + carry;
    limbs_[i] = uint32_t(sum);
    carry = sum >> 32;
    // Past the other number's limbs and without a carry, the remaining limbs stay as they are.
    if (carry == 0 && i >= other.limbs_.size()) break;
  }
  if (carry != 0) limbs_.push_back(uint32_t(carry));
  return *this;
}

// Schoolbook: every limb of one by every limb of the other, carried limb by limb.
BigCount operator*(const BigCount& a, const BigCount& b) {
  BigCount product;
  if (a.limbs_.empty() || b.limbs_.empty()) return product;
  product.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
  for (size_t i = 0; i < a.limbs_.size(); ++i) {
    uint64_t carry = 0;
    for (size_t j = 0; j < b.limbs_.size(); ++j) {
      // Cannot overflow: (2^32 - 1)^2 plus twice (2^32 - 1) is exactly 2^64 - 1.
      const uint64_t part = uint64_t(a.limbs_[i]) * b.limbs_[j] + product.limbs_[i + j] + carry;
      product.limbs_[i + j] = uint32_t(part);
      carry = part >> 32;
    }
    // Needs no bound on k: the product fits the limbs assigned above, so the carry runs out before
    // their end.
    for (size_t k = i + b.limbs_.size(); carry != 0; ++k) {
      const uint64_t part = uint64_t(product.limbs_[k]) + carry;
      product.limbs_[k] = uint32_t(part);
      carry = part >> 32;
    }
  }
  while (!product.limbs_.empty() && product.limbs_.back() == 0) product.limbs_.pop_back();
  return product;
}

std::string BigCount::Decimal() const {
  if (limbs_.empty()) return "0";
  // Divides by 10^9 repeatedly; each remainder gives nine digits, least significant first.
  std::vector<uint32_t> rest = limbs_;
  std::vector<uint32_t> groups;
  while (!rest.empty()) {
    uint64_t remainder = 0;
    for (size_t i = rest.size(); i-- > 0;) {
      const uint64_t part = (remainder << 32) | rest[i];
      // The remainder carried in is below 10^9, so the quotient fits 32 bits.
      rest[i] = uint32_t(part / 1000000000u);
      remainder = part % 1000000000u;
    }
    groups.push_back(uint32_t(remainder));
    while (!rest.empty() && rest.back() == 0) rest.pop_back();
  }
  std::string text = std::to_string(groups.back());
  for (size_t i = groups.size() - 1; i-- > 0;) {
    const std::string digits = std::to_string(groups[i]);
    // Inner groups get their leading zeros back: 5000000007 splits into 7 and 5 and prints as 5
    // followed by 000000007.
    text += std::string(9 - digits.size(), '0') + digits;
  }
  return text;
}

}  // namespace zandorim
