#include <gtest/gtest.h>

#include "NodeNames.h"

#include <vector>

#include "net/NetFile.h"

namespace {

constexpr const char* kWorkedExample =
    "NET\n"
    "3 2\n"
    "1 0 0\n"
    "p1 | p2 |\n"
    "p2 | p1 p3 |\n";

TEST(NetFile, WorkedExampleLoadsAsWritten) {
  for (const char* text : {kWorkedExample, "NET 3 2 1 0 0 p1 | p2 | p2 | p1 p3 |"}) {
    const auto net = ParseNetText(text);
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
    const auto net = ParseNetText("NET 0 0");
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->PlaceCount, 0);
    EXPECT_TRUE(net->Places.empty());
  }
  {
    const auto net = ParseNetText("NET 2 1 0 -1 | p2 |");
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->Marking[2], -1);
    EXPECT_EQ(net->Places[1].Value, -1);
    EXPECT_TRUE(net->Inputs[1].empty());
  }
  {
    const auto net = ParseNetText("NET 1 1 2 p1 p1 | |");
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(NodeNames(net->Inputs[1]), (NameList{"p1", "p1"}));
    EXPECT_TRUE(net->Outputs[1].empty());
  }
  {
    // A '|' against a name is part of the name; the name still denotes place 1.
    const auto net = ParseNetText("NET 1 1 0 p1| | |");
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(NodeNames(net->Inputs[1]), (NameList{"p1|"}));
    EXPECT_TRUE(net->Outputs[1].empty());
  }
  {
    // Every white space of fscanf separates; Ctrl+Z is an ordinary character; nothing after
    // the last '|' is read, however long or strange it is.
    const auto net = ParseNetText("NET\r\n1\t1\v3\f p1 |\r\n| \x1A garbage-that-is-long");
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->Marking[1], 3);
    EXPECT_EQ(NodeNames(net->Inputs[1]), (NameList{"p1"}));
  }
  {
    const auto net = ParseNetText("NET 2 1 0 0 p1 | p\x1A""2 |");
    EXPECT_EQ(net, nullptr);  // "p^Z2" names place 0
  }
  {
    // Numbers convert as atol does: digits up to the first other character, else 0.
    const auto net = ParseNetText("NET 2x 1 7z x p1 | p2 |");
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->PlaceCount, 2);
    EXPECT_EQ(net->Marking[1], 7);
    EXPECT_EQ(net->Marking[2], 0);
  }
}

struct RefusedCase {
  const char* name;
  const char* text;
};

const RefusedCase kRefused[] = {
    {"Empty", ""},
    {"OnlyWhiteSpace", " \r\n\t"},
    {"LowerCaseMark", "net 1 0 0"},
    {"MarkWithMore", "NETS 1 0 0"},
    {"NoCounts", "NET"},
    {"NoTransitionCount", "NET 1"},
    {"TooManyPlaces", "NET 1001 0"},
    {"NegativeTransitions", "NET 0 -1"},
    {"FewerMarkingsThanPlaces", "NET 3 0 1 2"},
    {"MarkingBelowOmega", "NET 1 0 -2"},
    {"MarkingAboveLimit", "NET 1 0 40000"},
    {"MissingFirstBar", "NET 1 1 0 p1"},
    {"MissingSecondBar", "NET 1 1 0 p1 | p1"},
    {"MissingTransition", "NET 1 2 0 p1 | p1 |"},
    {"NameOfNoPlace", "NET 1 1 0 p2 | |"},
    {"NameOfPlaceZero", "NET 1 1 0 p0 | |"},
    {"NameWithoutNumber", "NET 1 1 0 p | |"},
    {"TokenLongerThanFive", "NET 1 1 0 p00001 | |"},
    {"LongMarkingToken", "NET 1 0 000001"},
};

class NetFileRefusal : public testing::TestWithParam<RefusedCase> {};

TEST_P(NetFileRefusal, GivesNoNet) { EXPECT_EQ(ParseNetText(GetParam().text), nullptr); }

INSTANTIATE_TEST_SUITE_P(Malformed, NetFileRefusal, testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NetFile, EveryPrefixOfAFileIsRefusedOrLoads) {
  const std::string text = kWorkedExample;
  for (size_t n = 0; n < text.size(); ++n) {
    // Only the whole file up to the last '|' holds the complete structure.
    const bool complete = n >= text.rfind('|') + 1;
    EXPECT_EQ(ParseNetText(text.substr(0, n)) != nullptr, complete) << n;
  }
}

TEST(NetFile, FormatParsesBackToTheSameStructure) {
  const auto net = ParseNetText("NET 3 3 1 -1 32767 p1 p1 p3 | p2 | | p1 | p2 | |");
  ASSERT_NE(net, nullptr);
  const auto again = ParseNetText(FormatNetText(*net));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(FormatNetText(*again), FormatNetText(*net));
  EXPECT_EQ(again->Marking, net->Marking);
  for (int t = 1; t <= 3; ++t) {
    EXPECT_EQ(NodeNames(again->Inputs[t]), NodeNames(net->Inputs[t]));
    EXPECT_EQ(NodeNames(again->Outputs[t]), NodeNames(net->Outputs[t]));
  }
}

}  // namespace
