// Exact counts of any size: sums carried across limbs and printed in decimal.

#include <gtest/gtest.h>

#include "symbolic/BigCount.h"

namespace zandorim {

namespace {

using zandorim::BigCount;

// Doubles 1 by adding x to itself, so the operand of += is also its target. An exponent of 0 gives
// 1; from 64 on, the value no longer fits in 64 bits.
BigCount PowerOfTwo(int exponent) {
  BigCount x(1);
  for (int i = 0; i < exponent; ++i) x += x;
  return x;
}

struct DecimalCase {
  const char* name;
  BigCount value;
  const char* decimal;
};

class BigCountDecimal : public testing::TestWithParam<DecimalCase> {};

TEST_P(BigCountDecimal, PrintsEveryDigit) { EXPECT_EQ(GetParam().value.Decimal(), GetParam().decimal); }

// CarryPast64 adds 1 to 2^64 - 1, whose bits are all set, so the carry has to run out of the low
// 64 bits to give 18446744073709551616.
INSTANTIATE_TEST_SUITE_P(
    Values, BigCountDecimal,
    testing::Values(DecimalCase{"Zero", BigCount(), "0"}, DecimalCase{"Small", BigCount(42), "42"},
                    DecimalCase{"BillionKeepsInnerZeros", BigCount(1000000007ull), "1000000007"},
                    DecimalCase{"Largest64", BigCount(~0ull), "18446744073709551615"},
                    DecimalCase{"CarryPast64", BigCount(~0ull) + BigCount(1), "18446744073709551616"},
                    DecimalCase{"TwoTo128", PowerOfTwo(128), "340282366920938463463374607431768211456"},
                    DecimalCase{"TwoTo200", PowerOfTwo(200),
                                "1606938044258990275541962092341162602522202993782792835301376"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BigCount, SumsAreEqualWhateverTheOrderAndTheLimbs) {
  // The two sums differ only in which operand is the longer one: 5 fits in a few bits, 2^96 does
  // not fit in 64.
  BigCount a = PowerOfTwo(96) + BigCount(5), b = BigCount(5) + PowerOfTwo(96);
  EXPECT_EQ(a, b);
  EXPECT_FALSE(a == PowerOfTwo(96));
  EXPECT_TRUE(BigCount(0).IsZero());
  EXPECT_EQ(BigCount(0), BigCount());
}

// Products carry across limbs: (2^64 - 1)^2 and 2^100 * 2^100, and a product equals the sum
// of as many copies.
TEST(BigCount, ProductsCarryAcrossLimbs) {
  const BigCount most(UINT64_MAX);
  // (2^64 - 1)^2 is 2^128 - 2^65 + 1.
  EXPECT_EQ((most * most).Decimal(), "340282366920938463426481119284349108225");
  EXPECT_EQ(PowerOfTwo(100) * PowerOfTwo(100), PowerOfTwo(200));
  EXPECT_TRUE((most * BigCount()).IsZero());
  BigCount sum;
  // The running sum passes 64 bits at the second addition and ends at 1000 * 2^64 - 1000.
  for (int i = 0; i < 1000; ++i) sum += most;
  EXPECT_EQ(most * BigCount(1000), sum);
}

}  // namespace

}  // namespace zandorim
