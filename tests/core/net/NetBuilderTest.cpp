// The builder: names and weights as the net keeps them, and the limits checked in one place.

#include "net/NetBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zandorim {

namespace {

// Checks how a net is put together step by step: the builder numbers places and transitions from
// 1, stores arcs as lists of names, and Finish hands out either the net or the first limit broken.
// Most tests fill a builder and then read the lists of the finished net, while a table of cases
// runs through one parameterised test that compares refusal messages. The last test builds into a
// net the caller holds, so it reads that net directly and needs no Finish. The helper here reduces
// a list to its names, because an arc's weight shows only as a repeated name.
std::vector<std::string> Names(const NetList& list) {
  std::vector<std::string> names;
  for (const NetNode& node : list) names.push_back(node.Name);
  return names;
}

TEST(NetBuilder, NamesInOrderAndWritesAWeightAsThatManyNames) {
  NetBuilder builder;
  EXPECT_EQ(builder.AddPlace(2), 1);
  EXPECT_EQ(builder.AddPlace(Omega), 2);
  EXPECT_EQ(builder.AddTransition(), 1);
  builder.AddInput(1, 1, 3);
  builder.AddOutput(1, 2);
  // Accepted although no place is called q2: the number after the first character is 2, and place
  // 2 exists. The name is kept as given, so the input list ends up as p1 p1 p1 q2.
  EXPECT_TRUE(builder.AddInputNamed(1, "q2").Ok());
  Result<std::unique_ptr<NetStructure>> built = builder.Finish();
  ASSERT_TRUE(built) << built.Error().Message;
  const NetStructure& net = **built;
  EXPECT_EQ(net.PlaceCount, 2);
  EXPECT_EQ(net.TransitionCount, 1);
  EXPECT_EQ(Names(net.Places), (std::vector<std::string>{"p1", "p2"}));
  EXPECT_EQ(net.Places[0].Value, 2);
  EXPECT_EQ(net.Places[1].Value, Omega);
  // Marking is indexed by place number and Places by position, so place 1 is Marking[1] but
  // Places[0].
  EXPECT_EQ(net.Marking[1], 2);
  EXPECT_EQ(net.Marking[2], Omega);
  EXPECT_EQ(Names(net.Transitions), (std::vector<std::string>{"t1"}));
  EXPECT_EQ(Names(net.Inputs[1]), (std::vector<std::string>{"p1", "p1", "p1", "q2"}));
  EXPECT_EQ(Names(net.Outputs[1]), (std::vector<std::string>{"p2"}));
  EXPECT_EQ(ArcWeights(net.Inputs[1]), (std::vector<PlaceWeight>{{1, 3}, {2, 1}}));
}

TEST(NetBuilder, ArcWeightsCountEverySpellingOfAPlaceAndKeepNamesOfNoPlace) {
  // p3, q3 and p03 all give the number 3 and add up to weight 3. The name x has no number and is
  // counted under 0 instead of being dropped. The result is ordered by place, although p3 comes
  // first here.
  const NetList arcs = {{0, "p3"}, {0, "p1"}, {0, "q3"}, {0, "p03"}, {0, "x"}};
  EXPECT_EQ(ArcWeights(arcs), (std::vector<PlaceWeight>{{0, 1}, {1, 1}, {3, 3}}));
  EXPECT_TRUE(ArcWeights({}).empty());
}

struct LimitCase {
  const char* name;
  std::function<void(NetBuilder&)> fill;
  const char* problem;  // nullptr: the net is sound
};

void Places(NetBuilder& b, int count) {
  for (int i = 0; i < count; ++i) b.AddPlace(0);
}

const LimitCase LimitCases[] = {
    {"ThousandPlacesAndTransitions", [](NetBuilder& b) {
       Places(b, 1000);
       for (int i = 0; i < 1000; ++i) b.AddTransition();
       // Joins the last place to the last transition, so the highest numbers are tried as arc ends
       // too.
       b.AddInput(1000, 1000);
     }, nullptr},
    {"PlaceBeyondTheLimit", [](NetBuilder& b) { Places(b, 1001); },
     "the net has 1001 places; a NET file holds at most 1000"},
    {"TransitionBeyondTheLimit", [](NetBuilder& b) {
       for (int i = 0; i < 1200; ++i) b.AddTransition();
       // This arc leaves a transition past the limit and points at a place the net does not have.
       // The expected message is still the one about the transition count, so the counts are
       // reported ahead of the arcs.
       b.AddOutput(1100, 1);
     }, "the net has 1200 transitions; a NET file holds at most 1000"},
    {"MostTokensAndOmega", [](NetBuilder& b) { b.AddPlace(MaxTokens); b.AddPlace(Omega); }, nullptr},
    {"TooManyTokens", [](NetBuilder& b) { b.AddPlace(1); b.AddPlace(MaxTokens + 1); b.AddPlace(-2); },
     "p2 starts with 32768 tokens; a NET file holds at most 32767"},
    {"TokensBelowOmega", [](NetBuilder& b) { b.AddPlace(-2); }, "p1 starts with -2 tokens"},
    {"ArcAtNoPlace", [](NetBuilder& b) {
       Places(b, 2);
       b.AddTransition();
       // Both named arcs fail at once, and Finish still refuses the net afterwards. Its message is
       // about p3, the first of the two.
       EXPECT_FALSE(b.AddInputNamed(1, "p3").Ok());
       EXPECT_FALSE(b.AddOutputNamed(1, "p0").Ok());
     }, "the arc t1: p3 is at no place of the net"},
};

class NetLimits : public testing::TestWithParam<LimitCase> {};

TEST_P(NetLimits, FinishRefusesTheFirstLimitBrokenAndNothingElse) {
  NetBuilder builder;
  GetParam().fill(builder);
  const Result<std::unique_ptr<NetStructure>> built = builder.Finish();
  if (!GetParam().problem) {
    EXPECT_TRUE(built) << built.Error().Message;
    return;
  }
  ASSERT_FALSE(built);
  EXPECT_EQ(built.Error().Message, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(Builder, NetLimits, testing::ValuesIn(LimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NetBuilder, ListsEveryLimitBroken) {
  NetBuilder builder;
  Places(builder, 1001);
  for (int i = 0; i < 1001; ++i) builder.AddTransition();
  // Finish reports one problem, Problems reports them together: here two entries, the places
  // before the transitions.
  const std::vector<Failure> problems = builder.Problems();
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[1].Message, "the net has 1001 transitions; a NET file holds at most 1000");
  EXPECT_EQ(problems[0].Code, ResultCode::Limit);
}

// A net built for analysis alone holds more than the editor's 1000 nodes, its arcs and its
// initial marking in full, and still refuses what no 16-bit number names.
TEST(NetBuilder, ANetForAnalysisHoldsPastTheEditorsLimit) {
  NetBuilder builder(NetCapacity::Analysis);
  // Only place 1500 gets tokens, so a marking cut short at 1000 places would lose the 7 checked
  // below.
  for (int i = 1; i <= 1500; ++i) builder.AddPlace(i == 1500 ? 7 : 0);
  for (int i = 0; i < 1200; ++i) builder.AddTransition();
  builder.AddInput(1200, 1500, 2);
  builder.AddOutput(1199, 1001);
  Result<std::unique_ptr<NetStructure>> built = builder.Finish();
  ASSERT_TRUE(built) << built.Error().Message;
  const NetStructure& net = **built;
  EXPECT_EQ(net.PlaceCount, 1500);
  EXPECT_EQ(net.TransitionCount, 1200);
  EXPECT_EQ(net.Places.back().Value, 7);
  EXPECT_EQ(Names(net.Inputs[1200]), (std::vector<std::string>{"p1500", "p1500"}));
  EXPECT_EQ(Names(net.Outputs[1199]), (std::vector<std::string>{"p1001"}));

  NetBuilder tooLarge(NetCapacity::Analysis);
  Places(tooLarge, MaxAnalysedNodes + 1);
  const Result<std::unique_ptr<NetStructure>> refused = tooLarge.Finish();
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.Error().Message, "the net has 32768 places; an analysis takes at most 32767");
}

TEST(NetBuilder, GoesOnNumberingTheNetItAddsToAndSaysWhenItIsFull) {
  NetStructure net;
  NetBuilder first(net);
  Places(first, 999);
  first.AddTransition();
  // The second builder takes its numbering from the net: with 999 places and one transition
  // present, the next numbers are place 1000 and transition 2. Place 1000 uses up the last room.
  NetBuilder more(net);
  EXPECT_TRUE(more.HasRoomForPlace());
  EXPECT_EQ(more.AddPlace(0), 1000);
  EXPECT_FALSE(more.HasRoomForPlace());
  EXPECT_EQ(more.AddTransition(), 2);
  more.AddOutput(2, 1000, 2);
  EXPECT_EQ(net.PlaceCount, 1000);
  EXPECT_EQ(net.Places.back().Name, "p1000");
  EXPECT_EQ(Names(net.Outputs[2]), (std::vector<std::string>{"p1000", "p1000"}));
}

}  // namespace

}  // namespace zandorim
