/*
 * Checks the reading of NET text into a net and the writing of it back. The text is a run of words
 * parted by white space: the mark, the two counts, the tokens of each place, then for each
 * transition its input and output names, each list closed by a lone '|'. The parser returns a
 * whole net or an error with a line number; tests that need no reason turn the error into a null
 * pointer through ValueOr. Tables drive the refusals, the odd but accepted texts and the truncated
 * files, and the formatter lets two nets be compared as text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "NodeNames.h"
#include "TestFiles.h"
#include "net/NetFile.h"

namespace zandorim {

namespace {

// Three places, two transitions and the marking 1 0 0. Then t1 takes from p1 and gives to p2, and
// t2 takes from p2 and gives to p1 and p3.
constexpr const char* kWorkedExample =
    "NET\n"
    "3 2\n"
    "1 0 0\n"
    "p1 | p2 |\n"
    "p2 | p1 p3 |\n";

TEST(NetFile, WorkedExampleLoadsAsWritten) {
  // The same words on five lines and on one must give the same net, since a line end is just
  // another separator.
  for (const char* text : {kWorkedExample, "NET 3 2 1 0 0 p1 | p2 | p2 | p1 p3 |"}) {
    const auto net = ParseNetText(text).ValueOr(nullptr);
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->PlaceCount, 3);
    EXPECT_EQ(net->TransitionCount, 2);
    EXPECT_EQ(NodeNames(net->Places), (NameList{"p1", "p2", "p3"}));
    EXPECT_EQ(net->Places[0].Value, 1);
    EXPECT_EQ(net->Places[1].Value, 0);
    EXPECT_EQ(NodeNames(net->Transitions), (NameList{"t1", "t2"}));
    EXPECT_EQ(net->Marking[1], 1);
    EXPECT_EQ(net->Marking[2], 0);
    EXPECT_EQ(net->Marking[3], 0);
    EXPECT_EQ(NodeNames(net->Inputs[1]), (NameList{"p1"}));
    EXPECT_EQ(NodeNames(net->Outputs[1]), (NameList{"p2"}));
    EXPECT_EQ(NodeNames(net->Inputs[2]), (NameList{"p2"}));
    EXPECT_EQ(NodeNames(net->Outputs[2]), (NameList{"p1", "p3"}));
    EXPECT_EQ(net->OwnsLists, 1);
  }
}

TEST(NetFile, TokenRules) {
  {
    // With both counts 0 there is no marking and no list to read, so the text is whole right after
    // the counts.
    const auto net = ParseNetText("NET 0 0").ValueOr(nullptr);
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->PlaceCount, 0);
    EXPECT_TRUE(net->Places.empty());
  }
  {
    // -1 is the omega marking, the one negative token count the parser takes. The '|' straight
    // after the marking closes an empty input list.
    const auto net = ParseNetText("NET 2 1 0 -1 | p2 |").ValueOr(nullptr);
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->Marking[2], -1);
    EXPECT_EQ(net->Places[1].Value, -1);
    EXPECT_TRUE(net->Inputs[1].empty());
  }
  {
    // A repeated name stays as two nodes, which is how an arc of weight 2 is stored.
    const auto net = ParseNetText("NET 1 1 2 p1 p1 | |").ValueOr(nullptr);
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(NodeNames(net->Inputs[1]), (NameList{"p1", "p1"}));
    EXPECT_TRUE(net->Outputs[1].empty());
  }
  {
    // A '|' against a name is part of the name; the name still denotes place 1.
    const auto net = ParseNetText("NET 1 1 0 p1| | |").ValueOr(nullptr);
    ASSERT_NE(net, nullptr);
    // The two bars standing alone close the input and the output list. If the one joined to the
    // name closed a list as well, the name would come out as p1.
    EXPECT_EQ(NodeNames(net->Inputs[1]), (NameList{"p1|"}));
    EXPECT_TRUE(net->Outputs[1].empty());
  }
  {
    // Every white space of fscanf separates; Ctrl+Z is an ordinary character; nothing after
    // the last '|' is read, however long or strange it is.
    const auto net = ParseNetText("NET\r\n1\t1\v3\f p1 |\r\n| \x1A garbage-that-is-long").ValueOr(nullptr);
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->Marking[1], 3);
    EXPECT_EQ(NodeNames(net->Inputs[1]), (NameList{"p1"}));
  }
  {
    // The literal is split in two because a hex escape takes in all the hex digits that follow it,
    // so the 2 would otherwise become part of the escape.
    const auto net = ParseNetText("NET 2 1 0 0 p1 | p\x1A""2 |").ValueOr(nullptr);
    EXPECT_EQ(net, nullptr);  // "p^Z2" names place 0
  }
  {
    // Numbers convert as atol does: digits up to the first other character, else 0.
    const auto net = ParseNetText("NET 2x 1 7z x p1 | p2 |").ValueOr(nullptr);
    ASSERT_NE(net, nullptr);
    // 2x gives 2 places, 7z gives 7 tokens, and x, which has no leading digit, gives 0.
    EXPECT_EQ(net->PlaceCount, 2);
    EXPECT_EQ(net->Marking[1], 7);
    EXPECT_EQ(net->Marking[2], 0);
  }
}

struct RefusedCase {
  const char* name;
  // A view with its own length, because one case holds a NUL in the middle where a plain C string
  // would end. That case passes 17: eleven characters up to the p, the NUL, and the five of "1 |
  // |".
  std::string_view text;
  const char* reason;  // what the refusal says, with the line
};

const RefusedCase kRefused[] = {
    {"Empty", "", "line 1: the file ends before the mark \"NET\""},
    {"NameOfNoPlaceOnTheThirdLine", "NET 2 1\n0 0\r\np1 | p3 |", "line 3: the arc t1: p3 is at no place of the net"},
    {"OnlyWhiteSpace", " \r\n\t", "line 2: the file ends before the mark \"NET\""},
    {"LowerCaseMark", "net 1 0 0", "line 1: the file does not start with \"NET\""},
    {"MarkWithMore", "NETS 1 0 0", "line 1: the file does not start with \"NET\""},
    {"NoCounts", "NET", "line 1: the file ends before the place count"},
    {"NoTransitionCount", "NET 1", "line 1: the file ends before the transition count"},
    {"TooManyPlaces", "NET 1001 0", "line 1: the net has 1001 places; a NET file holds at most 1000"},
    {"NegativeTransitions", "NET 0 -1", "line 1: the transition count is below 0"},
    {"FewerMarkingsThanPlaces", "NET 3 0 1 2", "line 1: the file ends before the tokens of p3"},
    {"MarkingBelowOmega", "NET 1 0 -2", "line 1: p1 starts with -2 tokens"},
    {"MarkingAboveLimit", "NET 1 0 40000", "line 1: p1 starts with 40000 tokens; a NET file holds at most 32767"},
    {"MissingFirstBar", "NET 1 1 0 p1", "line 1: the file ends before the end of the input list of t1"},
    {"MissingSecondBar", "NET 1 1 0 p1 | p1", "line 1: the file ends before the end of the output list of t1"},
    {"MissingTransition", "NET 1 2 0 p1 | p1 |", "line 1: the file ends before the end of the input list of t2"},
    {"NameOfNoPlace", "NET 1 1 0 p2 | |", "line 1: the arc t1: p2 is at no place of the net"},
    {"NameOfPlaceZero", "NET 1 1 0 p0 | |", "line 1: the arc t1: p0 is at no place of the net"},
    {"NameWithoutNumber", "NET 1 1 0 p | |", "line 1: the arc t1: p is at no place of the net"},
    {"TokenLongerThanFive", "NET 1 1 0 p00001 | |",
     "line 1: a word of more than 5 characters where the end of the input list of t1 belongs"},
    {"LongMarkingToken", "NET 1 0 000001", "line 1: a word of more than 5 characters where the tokens of p1 belongs"},
    // Huge and negative counts, also those whose low 16 bits would look harmless.
    {"HugePlaceCount", "NET 99999 0", "line 1: the net has 99999 places; a NET file holds at most 1000"},
    {"PlaceCountWrappingToOne", "NET 65537 0 0", "line 1: the net has 65537 places; a NET file holds at most 1000"},
    {"TooManyTransitions", "NET 0 1001", "line 1: the net has 1001 transitions; a NET file holds at most 1000"},
    {"TransitionCountWrappingToZero", "NET 0 65536",
     "line 1: the net has 65536 transitions; a NET file holds at most 1000"},
    {"NegativePlaceCount", "NET -1 0", "line 1: the place count is below 0"},
    {"MostNegativeCount", "NET -9999 0", "line 1: the place count is below 0"},
    {"MarkingWrappingToOmega", "NET 1 0 65535",
     "line 1: p1 starts with 65535 tokens; a NET file holds at most 32767"},
    {"MarkingMostNegative", "NET 1 0 -9999", "line 1: p1 starts with -9999 tokens"},
    // Counts that lie: a marking left over is read as a name, and names no place.
    {"MoreMarkingsThanPlaces", "NET 1 1 0 5 p1 | |", "line 1: the arc t1: 5 is at no place of the net"},
    {"FewerPlacesThanNamed", "NET 1 1 0 p1 p2 | |", "line 1: the arc t1: p2 is at no place of the net"},
    // Names that denote no place of the net.
    {"NegativePlaceName", "NET 1 1 0 p-1 | |", "line 1: the arc t1: p-1 is at no place of the net"},
    {"NameBeyondTheLimit", "NET 1 1 0 p1001 | |", "line 1: the arc t1: p1001 is at no place of the net"},
    {"NameOfOnlyDigits", "NET 10 1 0 0 0 0 0 0 0 0 0 0 10 | |", "line 1: the arc t1: 10 is at no place of the net"},
    {"NameOfNoPlaceInOutputs", "NET 2 1 0 0 p1 | p3 |", "line 1: the arc t1: p3 is at no place of the net"},
    {"NameOfNoPlaceInAnEmptyNet", "NET 0 1 p1 | |", "line 1: the arc t1: p1 is at no place of the net"},
    {"NameCutByNul", std::string_view("NET 1 1 0 p\0" "1 | |", 17),
     "line 1: the arc t1: p is at no place of the net"},  // the name is "p"
};

class NetFileRefusal : public testing::TestWithParam<RefusedCase> {};

TEST_P(NetFileRefusal, GivesNoNetAndSaysWhy) {
  const Result<std::unique_ptr<NetStructure>> net = ParseNetText(GetParam().text);
  ASSERT_FALSE(net);
  // Text carries the line number in front of the reason; the builder's tests compare Message,
  // which has none.
  EXPECT_EQ(net.Error().Text(), GetParam().reason);
}

// The case name becomes part of the test name, so names in the table must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Malformed, NetFileRefusal, testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// Damaged files that still hold a whole structure load as they stand.
struct AcceptedCase {
  const char* name;
  const char* text;
  // Comparing the written text checks counts, marking and lists in one go, and shows what was left
  // out: the second pair of lists in the first case is gone.
  const char* loaded;  // the net loaded, written out again
};

// An arc named t1 loads as place 1, because only the number after the first character decides, and
// it is written back as t1. Plus signs are accepted but not written again. A net without places is
// written with an empty marking line. The word limit does not reach past the structure, so with
// both counts 0 the long words after them do no harm.
const AcceptedCase kAccepted[] = {
    {"MoreListsThanTransitions", "NET 1 1 0 p1 | | p1 | |", "NET\n1 1\n0\np1 | |\n"},
    {"TransitionNameDenotesAPlace", "NET 1 1 0 t1 | |", "NET\n1 1\n0\nt1 | |\n"},
    {"SignedNumbers", "NET +1 0 +5", "NET\n1 0\n5\n"},
    {"HighestCounts", "NET 2 0 32767 -1", "NET\n2 0\n32767 -1\n"},
    {"LongTokensAfterTheEnd", "NET 0 0 p123456789 |||||||", "NET\n0 0\n\n"},
};

class NetFileAcceptance : public testing::TestWithParam<AcceptedCase> {};

TEST_P(NetFileAcceptance, LoadsWhatTheFileSays) {
  const auto net = ParseNetText(GetParam().text).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(FormatNetText(*net), GetParam().loaded);
}

INSTANTIATE_TEST_SUITE_P(Odd, NetFileAcceptance, testing::ValuesIn(kAccepted),
                         [](const auto& info) { return std::string(info.param.name); });

class NetFileTruncation : public testing::TestWithParam<const char*> {};

TEST_P(NetFileTruncation, EveryPrefixIsRefusedUnlessItHoldsTheWholeStructure) {
  const std::string text = ReadText(Example(GetParam()));
  // An empty text would let the loop below pass without a single check.
  ASSERT_FALSE(text.empty());
  const auto whole = ParseNetText(text).ValueOr(nullptr);
  ASSERT_NE(whole, nullptr);
  for (size_t n = 0; n < text.size(); ++n) {
    // Only the whole file up to the last '|' holds the complete structure.
    const bool complete = n >= text.rfind('|') + 1;
    const auto net = ParseNetText(text.substr(0, n)).ValueOr(nullptr);
    // A prefix of length n holds the characters 0 to n - 1, so the last '|' at index r is included
    // from n = r + 1 on. The length is printed to show which cut failed.
    ASSERT_EQ(net != nullptr, complete) << n;
    if (net) {
      // Such a prefix lacks only text after the last '|', and that must make no difference to the
      // net.
      EXPECT_EQ(FormatNetText(*net), FormatNetText(*whole)) << n;
    }
  }
}

// A file added here needs at least one transition. Without a '|' in the text, rfind gives npos,
// npos + 1 wraps to 0, and each prefix would be expected to load.
INSTANTIATE_TEST_SUITE_P(Files, NetFileTruncation,
                         testing::Values("worked-example.net", "philosophers.net", "producer-consumer.net",
                                         "unbounded.net"),
                         [](const auto& info) {
                           std::string name = info.param;
                           // Cuts the extension off, since a test name cannot hold a dot; a file
                           // name without a dot would make resize throw. The dashes are replaced
                           // for the same reason, giving producer_consumer.
                           name.resize(name.find('.'));
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST(NetFile, HugeFilesAreReadToTheirEnd) {
  // A megabyte of white space before the structure, and of anything after it.
  const std::string blanks(1 << 20, ' ');
  // Neither megabyte may run into the limit of five characters a word: the blanks are separators,
  // and the long run of x stands after the last '|', where reading has ended.
  const auto net = ParseNetText(blanks + "NET 1 1 1 p1 | p1 | " + std::string(1 << 20, 'x')).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(net->Marking[1], 1);
  // The blanks stand where the closing '|' of the output list is due, so the reader must pass over
  // them all before it finds that the text has ended.
  EXPECT_EQ(ParseNetText("NET 1 1 1 p1 | p1" + blanks).ValueOr(nullptr), nullptr);
}

TEST(NetFile, FormatParsesBackToTheSameStructure) {
  // Covers what the format can express: a weight of 2, omega, the highest token count, an empty
  // input list at t2 and an empty output list at t3.
  const auto net = ParseNetText("NET 3 3 1 -1 32767 p1 p1 p3 | p2 | | p1 | p2 | |").ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  const auto again = ParseNetText(FormatNetText(*net)).ValueOr(nullptr);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(FormatNetText(*again), FormatNetText(*net));
  // Compared directly as well, because anything the formatter left out would be missing from both
  // texts and go unnoticed.
  EXPECT_EQ(again->Marking, net->Marking);
  for (int t = 1; t <= 3; ++t) {
    EXPECT_EQ(NodeNames(again->Inputs[t]), NodeNames(net->Inputs[t]));
    EXPECT_EQ(NodeNames(again->Outputs[t]), NodeNames(net->Outputs[t]));
  }
}

}  // namespace

}  // namespace zandorim
