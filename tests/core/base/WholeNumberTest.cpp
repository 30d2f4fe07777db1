/*
 * A table of texts is run through the parser once as int and once as int64_t, and each text must
 * give either its exact number or nothing. The two expectations part where a number fits only the
 * wider type.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/WholeNumber.h"

namespace zandorim {

namespace {

struct WholeNumberCase {
  const char* name;
  std::string_view text;
  std::optional<int> asInt;
  std::optional<int64_t> asInt64;
};

constexpr std::nullopt_t None = std::nullopt;

// The text with a NUL gives its length of 2, since a view made from the literal alone would end
// before the NUL and hold a valid "1". The smallest int is written as a difference because
// 2147483648, before its minus sign, does not fit an int.
const WholeNumberCase kCases[] = {
    {"Zero", "0", 0, 0},
    {"Digits", "42", 42, 42},
    {"Negative", "-7", -7, -7},
    {"LeadingZeros", "007", 7, 7},
    {"NegativeZero", "-0", 0, 0},
    {"Empty", "", None, None},
    {"MinusAlone", "-", None, None},
    {"PlusSign", "+1", None, None},
    {"BlankBefore", " 1", None, None},
    {"BlankAfter", "1 ", None, None},
    {"TrailingLetter", "12a", None, None},
    {"Fraction", "1.5", None, None},
    {"Hexadecimal", "0x10", None, None},
    {"Grouped", "1,000", None, None},
    {"NulAfter", std::string_view("1\0", 2), None, None},
    {"LargestInt", "2147483647", 2147483647, 2147483647},
    {"SmallestInt", "-2147483648", -2147483647 - 1, -2147483648LL},
    {"BeyondInt", "2147483648", None, 2147483648LL},
    {"LargestInt64", "9223372036854775807", None, INT64_MAX},
    {"BeyondInt64", "9223372036854775808", None, None},
    {"FarBelowInt64", "-99999999999999999999", None, None},
};

class WholeNumberTest : public testing::TestWithParam<WholeNumberCase> {};

// Nothing is clamped or cut short: 2147483648 is no int but a good int64_t, and "12a" does not
// become 12.
TEST_P(WholeNumberTest, TakesTheWholeTextOrNothing) {
  EXPECT_EQ(WholeNumber<int>(GetParam().text), GetParam().asInt);
  EXPECT_EQ(WholeNumber<int64_t>(GetParam().text), GetParam().asInt64);
}

INSTANTIATE_TEST_SUITE_P(Texts, WholeNumberTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace zandorim
