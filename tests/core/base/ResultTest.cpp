// The result type: a value or a failure, and the failure's words with and without a line, for
// one fault or several, and with the file it was found in.

#include "base/Result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zandorim {

namespace {

// The value is a move-only pointer, so these tests also hold the result type to never copying what
// it carries.
Result<std::unique_ptr<int>> Parsed(bool good) {
  if (!good) return Failed(ResultCode::Damaged, "a count is missing", 3);
  return std::make_unique<int>(7);
}

Result<> Used(bool good) {
  Result<std::unique_ptr<int>> parsed = Parsed(good);
  // The failure is handed over as it stands, code and line included, although the two results have
  // different value types.
  if (!parsed) return parsed.Error();
  return {};
}

TEST(Result, HoldsTheValueOrTheFailure) {
  Result<std::unique_ptr<int>> good = Parsed(true);
  ASSERT_TRUE(good.Ok());
  EXPECT_EQ(good.Code(), ResultCode::Ok);
  // The first star reaches the pointer inside the result, the second the number it points to.
  EXPECT_EQ(**good, 7);
  // Value is called on an rvalue so that the pointer can be moved out; a unique_ptr cannot be
  // copied.
  const std::unique_ptr<int> taken = std::move(good).Value();
  EXPECT_EQ(*taken, 7);

  const Result<std::unique_ptr<int>> bad = Parsed(false);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.Code(), ResultCode::Damaged);
  EXPECT_EQ(bad.Error().Line, 3);
}

TEST(Result, AFailurePassesOnUnchangedToAResultWithoutValue) {
  EXPECT_TRUE(Used(true).Ok());
  const Result<> failed = Used(false);
  ASSERT_FALSE(failed.Ok());
  EXPECT_EQ(failed.Code(), ResultCode::Damaged);
  EXPECT_EQ(failed.Error().Text(), "line 3: a count is missing");
}

TEST(Result, TextNamesTheLineOnlyWhereThereIsOne) {
  EXPECT_EQ(Failed(ResultCode::CannotOpen, "cannot read a.net").Text(), "cannot read a.net");
  EXPECT_EQ(Failed(ResultCode::Damaged, "bad", 1).Text(), "line 1: bad");
}

TEST(Result, FailuresJoinWithTheirLinesAndTakeTheirFilesName) {
  // The second fault has no line, so the joined text gives it no "line" prefix.
  const std::vector<Failure> faults = {Failed(ResultCode::Damaged, "bad", 2), Failed(ResultCode::Limit, "too many")};
  EXPECT_EQ(JoinedText(faults, "; "), "line 2: bad; too many");
  EXPECT_EQ(JoinedText({}, "; "), "");
  // The message already carries its line as text and the failure has no line of its own, so the
  // file's name goes in front without a second line number.
  const Failure named = InFile("m.pnml", Failed(ResultCode::Damaged, "line 2: bad; too many"));
  EXPECT_EQ(named.Text(), "m.pnml: line 2: bad; too many");
  EXPECT_EQ(named.Code, ResultCode::Damaged);
}

}  // namespace

}  // namespace zandorim
