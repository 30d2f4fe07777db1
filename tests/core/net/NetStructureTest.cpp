/*
 * Checks the net itself: firing a transition, finding nodes by name, and deleting places and
 * transitions. Most nets come from NET text through the helper below; a few are filled by hand,
 * for instance where the parser would refuse the arc under test. Firing works on a marking that
 * the caller passes in and reports whether it took place. Deleting renumbers the nodes that
 * follow, so the names inside the arc lists have to change along with the lists of places and
 * transitions.
 */
#include <gtest/gtest.h>

#include "NodeNames.h"

#include <vector>

#include "net/NetFile.h"
#include "net/NetStructure.h"

namespace zandorim {

namespace {

// Uses EXPECT because gtest's ASSERT cannot stand in a function that returns a value. A bad text
// is therefore reported and null comes back to the caller.
std::unique_ptr<NetStructure> Net(const char* text) {
  auto net = ParseNetText(text).ValueOr(nullptr);
  EXPECT_NE(net, nullptr) << text;
  return net;
}

// The tokens are listed from place 1 on, while index 0 stands for no place and stays 0: {1, 32767}
// sets m[1] to 1 and m[2] to 32767.
PlaceMarking MarkingOf(const std::vector<int16_t>& tokens) {
  PlaceMarking m{};
  for (size_t i = 0; i < tokens.size(); ++i) m[i + 1] = tokens[i];
  return m;
}

struct FireCase {
  const char* name;
  const char* net;
  // Fire is given this marking and not the one in the net text, so a new case should state the
  // same tokens in both.
  std::vector<int16_t> before;
  int transition;
  bool fires;
  std::vector<int16_t> after;
};

// A name repeated in an input list is the weight to be paid, and omega, -1, neither blocks nor
// changes. Tokens a transition puts back cannot pay for its own input: a self-loop at 0 does not
// fire. They do make room, though: at 32767 a self-loop takes one and returns one, so it fires,
// while a plain output into a full place is refused.
const FireCase kFireCases[] = {
    {"OutputsWithoutInputsNeverFire", "NET 1 1 0 | p1 |", {0}, 1, false, {0}},
    {"WeightTwoNeedsTwoTokens", "NET 2 1 1 1 p1 p1 p2 | |", {1, 1}, 1, false, {1, 1}},
    {"WeightTwoTakesTwoTokens", "NET 2 1 2 1 p1 p1 p2 | |", {2, 1}, 1, true, {0, 0}},
    {"OmegaInputNeverBlocksNorChanges", "NET 2 1 -1 0 p1 p1 | p2 |", {-1, 0}, 1, true, {-1, 1}},
    {"OmegaOutputStaysOmega", "NET 2 1 1 -1 p1 | p2 |", {1, -1}, 1, true, {0, -1}},
    {"SelfLoopKeepsItsToken", "NET 1 1 1 p1 | p1 |", {1}, 1, true, {1}},
    {"SelfLoopNeedsItsInputWeight", "NET 1 1 0 p1 | p1 |", {0}, 1, false, {0}},
    {"OutputAddsPerName", "NET 2 1 1 0 p1 | p2 p2 p2 |", {1, 0}, 1, true, {0, 3}},
    {"FullPlaceRefusesMore", "NET 2 1 1 32767 p1 | p2 |", {1, 32767}, 1, false, {1, 32767}},
    {"FullPlaceSelfLoopStillFires", "NET 1 1 32767 p1 | p1 |", {32767}, 1, true, {32767}},
    {"FullOmegaIsNoLimit", "NET 2 1 1 -1 p1 | p2 |", {1, -1}, 1, true, {0, -1}},
    // Two names of one place each pass the weight test by its own name, but together they
    // would take more tokens than the place holds.
    {"TwoNamesOfOnePlaceTakeTheirSum", "NET 1 1 1 p1 p1| | |", {1}, 1, false, {1}},
    {"TwoNamesOfOnePlaceWithEnoughTokens", "NET 1 1 2 p1 p1| | |", {2}, 1, true, {0}},
};

class FireTest : public testing::TestWithParam<FireCase> {};

TEST_P(FireTest, FiresExactlyWhenEnabled) {
  const FireCase& c = GetParam();
  const auto net = Net(c.net);
  PlaceMarking m = MarkingOf(c.before);
  EXPECT_EQ(net->Fire(m, c.transition), c.fires ? 1 : 0);
  // The whole marking is compared, so a refused firing must not have taken the input tokens
  // already.
  EXPECT_EQ(m, MarkingOf(c.after));
}

INSTANTIATE_TEST_SUITE_P(Rule, FireTest, testing::ValuesIn(kFireCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Fire, ArcNamingNoPlaceNeverFires) {
  NetStructure net;
  net.PlaceCount = 1;
  net.TransitionCount = 1;
  net.NamePlaces();
  net.NameTransitions();
  // Set by hand because the parser refuses p7 in a net of one place. The input p1 has its token,
  // so only the output can hold the transition back, and that token must still be there
  // afterwards.
  AppendNode(net.Inputs[1], {0, "p1"});
  AppendNode(net.Outputs[1], {0, "p7"});
  PlaceMarking m = MarkingOf({1});
  EXPECT_EQ(net.Fire(m, 1), 0);
  EXPECT_EQ(m[1], 1);
}

TEST(NetLists, FindAndCountMatchNamesExactly) {
  NetList list;
  EXPECT_EQ(CountNodes(list, "p1"), 0);
  EXPECT_EQ(FindNode(list, "p1"), nullptr);
  // The values 3 to 6 tell the nodes apart, as two of them share a name. p12 begins with p1 and
  // must not be taken for it.
  AppendNode(list, {3, "p1"});
  AppendNode(list, {4, "p12"});
  AppendNode(list, {5, "p1"});
  AppendNode(list, {6, "p9"});
  EXPECT_EQ(CountNodes(list, "p1"), 2);
  ASSERT_NE(FindNode(list, "p1"), nullptr);
  EXPECT_EQ(FindNode(list, "p1")->Value, 3);  // the first of two
  ASSERT_NE(FindNode(list, "p9"), nullptr);   // the last node
  EXPECT_EQ(FindNode(list, "p9")->Value, 6);
  EXPECT_EQ(FindNode(list, "p"), nullptr);
}

TEST(NetLists, PlaceNumberIsTheNumberAfterTheFirstCharacter) {
  EXPECT_EQ(PlaceNumberOf("p12"), 12);
  EXPECT_EQ(PlaceNumberOf("x3"), 3);
  EXPECT_EQ(PlaceNumberOf("p1|"), 1);
  EXPECT_EQ(PlaceNumberOf("p"), 0);
  EXPECT_EQ(PlaceNumberOf(""), 0);
  // The number is returned even when no place can have it, so a caller has to compare it with the
  // place count.
  EXPECT_EQ(PlaceNumberOf("p-2"), -2);
}

TEST(NetStructure, NamesPlacesWithTheirMarkingAndTransitions) {
  NetStructure net;
  EXPECT_EQ(net.OwnsLists, 1);
  net.PlaceCount = 2;
  net.TransitionCount = 3;
  net.Marking[1] = 4;
  net.Marking[2] = -1;
  // Reads the count and the marking set above, so both must be filled in first: Places[0] takes
  // its value from Marking[1].
  net.NamePlaces();
  net.NameTransitions();
  EXPECT_EQ(NodeNames(net.Places), (NameList{"p1", "p2"}));
  EXPECT_EQ(net.Places[0].Value, 4);
  EXPECT_EQ(net.Places[1].Value, -1);
  EXPECT_EQ(NodeNames(net.Transitions), (NameList{"t1", "t2", "t3"}));
}

TEST(DeletePlace, RenumbersLaterPlacesAndDropsItsArcs) {
  auto net = Net("NET 5 2 1 2 3 4 5  p3 p1 p4 | p3 p5 p3 |  p5 | p2 p3 |");
  // All arcs at p3 go, p4 becomes p3 and p5 becomes p4. The input list p3 p1 p4 of t1 thus turns
  // into p1 p3, where p3 is the former place 4.
  net->DeletePlace(3);
  EXPECT_EQ(net->PlaceCount, 4);
  EXPECT_EQ(NodeNames(net->Places), (NameList{"p1", "p2", "p3", "p4"}));
  std::vector<int16_t> values;
  for (const NetNode& n : net->Places) values.push_back(n.Value);
  EXPECT_EQ(values, (std::vector<int16_t>{1, 2, 4, 5}));
  EXPECT_EQ(NodeNames(net->Inputs[1]), (NameList{"p1", "p3"}));
  EXPECT_EQ(NodeNames(net->Outputs[1]), (NameList{"p4"}));
  EXPECT_EQ(NodeNames(net->Inputs[2]), (NameList{"p4"}));
  EXPECT_EQ(NodeNames(net->Outputs[2]), (NameList{"p2"}));
  EXPECT_EQ(net->Marking[3], 3);  // the marking is refreshed by the next build, not here
}

TEST(DeletePlace, DropsArcsWhoseNamesDenoteItOtherwise) {
  // A NET file may name place 1 "q1" or "p1|": those arcs go with place 1 too, rather than
  // being left to denote the place that moves down into number 1.
  auto net = Net("NET 2 1 1 1  q1 p2 | p1| p2 |");
  net->DeletePlace(1);
  EXPECT_EQ(NodeNames(net->Inputs[1]), (NameList{"p1"}));
  EXPECT_EQ(NodeNames(net->Outputs[1]), (NameList{"p1"}));
  // The name p1 now means the former place 2, so this second deletion empties both lists.
  net->DeletePlace(1);
  EXPECT_TRUE(net->Inputs[1].empty());
  EXPECT_TRUE(net->Outputs[1].empty());
}

TEST(DeleteTransition, MovesLaterArcListsDown) {
  auto net = Net("NET 3 3 1 0 0  p1 | p2 |  p2 | p3 |  p3 p3 | p1 |");
  net->DeleteTransition(2);
  EXPECT_EQ(net->TransitionCount, 2);
  EXPECT_EQ(NodeNames(net->Transitions), (NameList{"t1", "t2"}));
  EXPECT_EQ(NodeNames(net->Inputs[2]), (NameList{"p3", "p3"}));
  EXPECT_EQ(NodeNames(net->Outputs[2]), (NameList{"p1"}));
  // The lists of t3 have moved to index 2. Index 3 must be emptied, or a transition added later
  // under that number would start with old arcs.
  EXPECT_TRUE(net->Inputs[3].empty());
  EXPECT_TRUE(net->Outputs[3].empty());
}

TEST(Delete, TheOnlyPlaceOrTransitionLeavesEmptyLists) {
  auto net = Net("NET 1 1 1 p1 | p1 |");
  // Removes the arcs at p1 but not the transition, which stays with empty lists until it is
  // deleted itself.
  net->DeletePlace(1);
  EXPECT_EQ(net->PlaceCount, 0);
  EXPECT_TRUE(net->Places.empty());
  EXPECT_TRUE(net->Inputs[1].empty());
  net->DeleteTransition(1);
  EXPECT_EQ(net->TransitionCount, 0);
  EXPECT_TRUE(net->Transitions.empty());
}

TEST(Delete, NumbersThatNameNothingChangeNothing) {
  auto net = Net("NET 2 2 1 0 p1 | p2 | p2 | p1 |");
  const std::string before = FormatNetText(*net);
  // Valid numbers here are 1 and 2, so the values lie just below, just above and far above that
  // range.
  for (int n : {0, -1, 3, 1000, 32767}) {
    net->DeletePlace(n);
    net->DeleteTransition(n);
  }
  EXPECT_EQ(net->PlaceCount, 2);
  EXPECT_EQ(net->TransitionCount, 2);
  EXPECT_EQ(FormatNetText(*net), before);
}

}  // namespace

}  // namespace zandorim
