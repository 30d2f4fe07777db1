// The structure of nets whose invariants, siphons and traps every textbook works out: the
// report's analysis must find exactly those.

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "analysis/StructureAnalysis.h"
#include "net/NetFile.h"

namespace zandorim {

namespace {

struct TextbookCase {
  const char* name;
  const char* net;  // NET text
  std::vector<std::string> placeFlows;
  std::vector<std::string> transitionFlows;
  std::vector<std::string> siphons;  // each followed by '+' when it holds a marked trap
  std::vector<std::string> traps;
  bool structurallyBounded;
  bool markedTrapCondition;
  const char* structuralTrue;  // the structural classes that hold, in table order
};

// Producer and consumer over a buffer of two slots: p1 ready, p2 produced, p3 full slots,
// p4 empty slots, p5 consumer ready, p6 consuming.
constexpr const char* kProducerConsumer = R"(NET 6 4  1 0 0 2 1 0
  p1 | p2 |
  p2 p4 | p1 p3 |
  p3 p5 | p6 p4 |
  p6 | p5 |)";

// Three philosophers who take the left fork, then the right one: thinking p1..p3, holding
// the left fork p4..p6, eating p7..p9, forks p10..p12 (fork i is philosopher i's left one).
constexpr const char* kPhilosophers = R"(NET 12 9  1 1 1 0 0 0 0 0 0 1 1 1
  p1 p10 | p4 |
  p2 p11 | p5 |
  p3 p12 | p6 |
  p4 p11 | p7 |
  p5 p12 | p8 |
  p6 p10 | p9 |
  p7 | p1 p10 p11 |
  p8 | p2 p11 p12 |
  p9 | p3 p12 p10 |)";

// Two processes (idle p1, p3; critical p2, p4) and the semaphore p5.
constexpr const char* kMutualExclusion = R"(NET 5 4  1 0 1 0 1
  p1 p5 | p2 |
  p2 | p1 p5 |
  p3 p5 | p4 |
  p4 | p3 p5 |)";

// Two tokens of p1 make one of p2 and back.
constexpr const char* kWeightedCycle = R"(NET 2 2  4 0
  p1 p1 | p2 |
  p2 | p1 p1 |)";

// t1 keeps its token in p1 and puts one more into p2 each time.
constexpr const char* kGrowing = R"(NET 2 1  1 0
  p1 | p1 p2 |)";

const TextbookCase kCases[] = {
    {"ProducerConsumer", kProducerConsumer, {"p1 + p2 = 1", "p3 + p4 = 2", "p5 + p6 = 1"}, {"t1 + t2 + t3 + t4"},
     {"{p1, p2}+", "{p3, p4}+", "{p5, p6}+"}, {"{p1, p2}", "{p3, p4}", "{p5, p6}"}, true, true,
     "ORDINARY SIMPLE_FREE_CHOICE EXTENDED_FREE_CHOICE MARKED_GRAPH CONNECTED STRONGLY_CONNECTED LOOP_FREE "
     "CONSERVATIVE SUBCONSERVATIVE"},
    {"DiningPhilosophers", kPhilosophers,
     {"p1 + p4 + p7 = 1", "p2 + p5 + p8 = 1", "p3 + p6 + p9 = 1", "p4 + p7 + p9 + p10 = 1",
      "p5 + p7 + p8 + p11 = 1", "p6 + p8 + p9 + p12 = 1"},
     {"t1 + t4 + t7", "t2 + t5 + t8", "t3 + t6 + t9"},
     {"{p1, p4, p7}+", "{p2, p5, p8}+", "{p3, p6, p9}+", "{p4, p7, p9, p10}+", "{p5, p7, p8, p11}+",
      "{p6, p8, p9, p12}+", "{p7, p8, p9, p10, p11, p12}"},
     {"{p1, p4, p7}", "{p2, p5, p8}", "{p3, p6, p9}", "{p4, p7, p9, p10}", "{p5, p7, p8, p11}",
      "{p6, p8, p9, p12}"},
     true, false, "ORDINARY CONNECTED STRONGLY_CONNECTED LOOP_FREE"},
    {"MutualExclusion", kMutualExclusion, {"p1 + p2 = 1", "p2 + p4 + p5 = 1", "p3 + p4 = 1"}, {"t1 + t2", "t3 + t4"},
     {"{p1, p2}+", "{p3, p4}+", "{p2, p4, p5}+"}, {"{p1, p2}", "{p3, p4}", "{p2, p4, p5}"}, true, true,
     "ORDINARY CONNECTED STRONGLY_CONNECTED LOOP_FREE"},
    {"WeightedCycle", kWeightedCycle, {"p1 + 2 p2 = 4"}, {"t1 + t2"}, {"{p1, p2}+"}, {"{p1, p2}"}, true, true,
     "SIMPLE_FREE_CHOICE EXTENDED_FREE_CHOICE STATE_MACHINE MARKED_GRAPH CONNECTED STRONGLY_CONNECTED LOOP_FREE"},
    {"GrowingPlace", kGrowing, {"p1 = 1"}, {}, {"{p1}+"}, {"{p1}", "{p2}"}, false, true,
     "ORDINARY SIMPLE_FREE_CHOICE EXTENDED_FREE_CHOICE CONNECTED SINK_PLACE"},
};

class TextbookNet : public testing::TestWithParam<TextbookCase> {};

TEST_P(TextbookNet, HasItsKnownInvariantsSiphonsAndTraps) {
  const TextbookCase& c = GetParam();
  const auto net = ParseNetText(c.net).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  const StructureAnalysis a = AnalyseStructure(*net, false);
  const NodeNames names;

  std::vector<std::string> placeFlows, transitionFlows, siphons, traps;
  for (size_t i = 0; i < a.PlaceFlows.Flows.size(); ++i)
    placeFlows.push_back(SemiflowText(a.PlaceFlows.Flows[i], names, true, a.Constants[i]));
  for (const Semiflow& flow : a.TransitionFlows.Flows) transitionFlows.push_back(SemiflowText(flow, names, false));
  for (size_t i = 0; i < a.Siphons.Sets.size(); ++i)
    siphons.push_back(PlaceSetText(a.Siphons.Sets[i], names) + (a.SiphonHoldsMarkedTrap[i] ? "+" : ""));
  for (const PlaceSet& trap : a.Traps.Sets) traps.push_back(PlaceSetText(trap, names));
  EXPECT_EQ(placeFlows, c.placeFlows);
  EXPECT_EQ(transitionFlows, c.transitionFlows);
  EXPECT_EQ(siphons, c.siphons);
  EXPECT_EQ(traps, c.traps);
  EXPECT_TRUE(a.PlaceFlows.Complete() && a.TransitionFlows.Complete());
  EXPECT_FALSE(a.Siphons.LimitReached || a.Traps.LimitReached);
  EXPECT_EQ(a.StructurallyBounded(), c.structurallyBounded);
  EXPECT_EQ(a.MarkedTrapCondition, c.markedTrapCondition);

  std::string structuralTrue;
  for (int i = 0; i < StructuralPropertyCount; ++i) {
    const NetProperty property = static_cast<NetProperty>(i);
    ASSERT_TRUE(a.Classes[property].has_value());
    if (*a.Classes[property]) structuralTrue += (structuralTrue.empty() ? "" : " ") + std::string(NetPropertyName(property));
  }
  EXPECT_EQ(structuralTrue, c.structuralTrue);
}

INSTANTIATE_TEST_SUITE_P(Nets, TextbookNet, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// One net per definition that tells it apart from its neighbours.
struct ClassCase {
  const char* name;
  const char* net;
  const char* structuralTrue;
};

const ClassCase kClassCases[] = {
    {"SharedPlaceSameInputs", "NET 3 2 1 1 0  p1 p2 | p3 |  p1 p2 | p3 |",
     "ORDINARY EXTENDED_FREE_CHOICE CONNECTED SOURCE_PLACE SINK_PLACE LOOP_FREE SUBCONSERVATIVE"},
    {"SharedPlaceOtherInputs", "NET 3 2 1 1 0  p1 p2 | p3 |  p1 | p3 |",
     "ORDINARY CONNECTED SOURCE_PLACE SINK_PLACE LOOP_FREE SUBCONSERVATIVE"},
    {"SourceAndSinkTransitions", "NET 1 2 0  | p1 |  p1 | |",
     "ORDINARY SIMPLE_FREE_CHOICE EXTENDED_FREE_CHOICE MARKED_GRAPH CONNECTED SOURCE_TRANSITION SINK_TRANSITION "
     "LOOP_FREE"},
    {"PlacesWithoutTransitions", "NET 2 0 1 0",
     "ORDINARY SIMPLE_FREE_CHOICE EXTENDED_FREE_CHOICE STATE_MACHINE SOURCE_PLACE SINK_PLACE LOOP_FREE CONSERVATIVE "
     "SUBCONSERVATIVE"},
    {"SelfLoop", "NET 2 1 1 0  p1 p2 | p1 p2 |",
     "ORDINARY SIMPLE_FREE_CHOICE EXTENDED_FREE_CHOICE MARKED_GRAPH CONNECTED STRONGLY_CONNECTED CONSERVATIVE "
     "SUBCONSERVATIVE"},
    {"WeightedMerge", "NET 3 2 2 2 0  p1 p1 | p3 |  p2 p2 | p3 |",
     "SIMPLE_FREE_CHOICE EXTENDED_FREE_CHOICE STATE_MACHINE CONNECTED SOURCE_PLACE SINK_PLACE LOOP_FREE "
     "SUBCONSERVATIVE"},
};

class StructuralClass : public testing::TestWithParam<ClassCase> {};

TEST_P(StructuralClass, FollowsTheDefinitions) {
  const auto net = ParseNetText(GetParam().net).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  const NetClassification classes = ClassifyStructure(NetMatrix(*net), false);
  std::string structuralTrue;
  for (int i = 0; i < StructuralPropertyCount; ++i) {
    const NetProperty property = static_cast<NetProperty>(i);
    if (classes[property].value_or(false))
      structuralTrue += (structuralTrue.empty() ? "" : " ") + std::string(NetPropertyName(property));
  }
  EXPECT_EQ(structuralTrue, GetParam().structuralTrue);
  EXPECT_FALSE(classes[NetProperty::Safe].has_value());  // behaviour is not structure
}

INSTANTIATE_TEST_SUITE_P(Definitions, StructuralClass, testing::ValuesIn(kClassCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A ring of k stages, each passed by one of two parallel transitions, and a transition back:
// 2^k minimal T-semiflows.
std::string Choices(int k) {
  std::string text = "NET " + std::to_string(k + 1) + " " + std::to_string(2 * k + 1) + " 1";
  for (int i = 1; i <= k; ++i) text += " 0";
  for (int i = 1; i <= k; ++i) {
    const std::string arc = " p" + std::to_string(i) + " | p" + std::to_string(i + 1) + " |";
    text += arc + arc;
  }
  return text + " p" + std::to_string(k + 1) + " | p1 |";
}

TEST(Semiflows, SayWhenTheRowLimitCutTheListShort) {
  const auto net = ParseNetText(Choices(8)).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  const NetMatrix matrix(*net);
  const SemiflowSet all = TransitionSemiflows(matrix, 1000);
  EXPECT_TRUE(all.Complete());
  EXPECT_EQ(all.Flows.size(), 256u);
  EXPECT_TRUE(all.CoversAll());
  const SemiflowSet cut = TransitionSemiflows(matrix, 100);
  EXPECT_EQ(cut.End, EliminationEnd::RowLimit);
  EXPECT_LT(cut.Flows.size(), 256u);
  // The one P-semiflow of the ring is not disturbed by the many T-semiflows.
  const SemiflowSet places = PlaceSemiflows(matrix, 100);
  ASSERT_EQ(places.Flows.size(), 1u);
  EXPECT_EQ(SemiflowText(places.Flows[0], NodeNames{}, true, 1), "p1 + p2 + p3 + p4 + p5 + p6 + p7 + p8 + p9 = 1");
}

// ω in p1, which the semiflow p1 + p2 weighs, leaves its constant open; p3's stays.
TEST(Semiflows, TheConstantOfASemiflowWeighingOmegaIsOpen) {
  const auto net = ParseNetText("NET 3 2 -1 0 1  p1 | p2 |  p2 | p1 |").ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  const StructureAnalysis a = AnalyseStructure(*net, false);
  std::vector<std::string> texts;
  for (size_t i = 0; i < a.PlaceFlows.Flows.size(); ++i)
    texts.push_back(SemiflowText(a.PlaceFlows.Flows[i], NodeNames{}, true, a.Constants[i]));
  EXPECT_EQ(texts, (std::vector<std::string>{"p1 + p2 = w", "p3 = 1"}));
}

// t1 gives as many tokens as it takes and t2 fewer: weighing every place 1 bounds them all,
// so no elimination is needed, and none that a row limit could cut short.
TEST(StructuralBounds, ANetWhoseTransitionsGiveNoMoreThanTheyTakeIsBoundedWithoutTheElimination) {
  const auto net = ParseNetText("NET 2 2 1 0  p1 | p2 |  p2 | |").ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  const NetMatrix matrix(*net);
  const StructuralBoundedness bounds = StructurallyBoundedPlaces(matrix, PlaceSemiflows(matrix), 1);
  EXPECT_EQ(bounds.End, EliminationEnd::Complete);
  EXPECT_TRUE(bounds.AllBounded());
}

TEST(SiphonsAndTraps, SayWhenTheSearchLimitCutTheListShort) {
  const auto net = ParseNetText(kPhilosophers).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  const PlaceSetList siphons = MinimalSiphons(NetMatrix(*net), 3);
  EXPECT_TRUE(siphons.LimitReached);
  EXPECT_EQ(siphons.Sets.size(), 3u);
}

// The producer and consumer without the producer's token: of the three minimal siphons the
// search lists {p3, p4} and {p5, p6} first, which hold marked traps, and {p1, p2} last, which
// does not. Listing two says nothing of the condition.
TEST(StructureAnalysis, GivesNoMarkedTrapVerdictWhenTheSiphonLimitCutTheList) {
  const auto net = ParseNetText("NET 6 4  0 0 0 2 1 0  p1 | p2 |  p2 p4 | p1 p3 |  p3 p5 | p6 p4 |  p6 | p5 |")
                       .ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  const StructureAnalysis cut = AnalyseStructure(*net, false, {DefaultSemiflowRowLimit, 2});
  ASSERT_TRUE(cut.Siphons.LimitReached);
  EXPECT_EQ(cut.SiphonHoldsMarkedTrap, (std::vector<uint8_t>{1, 1}));
  EXPECT_EQ(cut.MarkedTrapCondition, std::nullopt);
  EXPECT_EQ(AnalyseStructure(*net, false).MarkedTrapCondition, false);
}

TEST(StructureReport, NamesNodesAsTheFileDidAndStatesTheMarkedTrapCondition) {
  const auto net = ParseNetText(kMutualExclusion).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  const NodeNames names{{"idle1", "busy1", "idle2", "busy2", "mutex"}, {"enter1", "leave1"}};
  const std::string report = StructureReportText(AnalyseStructure(*net, false), names);
  EXPECT_NE(report.find("  ORDINARY              TRUE\n"), std::string::npos) << report;
  EXPECT_NE(report.find("  SAFE                  CANNOT_COMPUTE\n"), std::string::npos);
  EXPECT_NE(report.find("  busy1 + busy2 + mutex = 1\n"), std::string::npos);
  EXPECT_NE(report.find("  enter1 + leave1\n  t3 + t4\n"), std::string::npos);  // unnamed ones as t3, t4
  EXPECT_NE(report.find("  {busy1, busy2, mutex}  contains an initially marked trap\n"), std::string::npos);
  EXPECT_NE(report.find("The net is structurally bounded"), std::string::npos);
  EXPECT_NE(report.find("Every minimal siphon contains an initially marked trap"), std::string::npos);
  EXPECT_NE(report.find("The net is ordinary: no reachable marking is dead."), std::string::npos);
}

// A ring of k stages, each held by two parallel places that its transition fills and the next
// one empties: 2^k minimal P-semiflows, one place of each stage; and apart from it a pair of
// places passing a token to and fro, whose one semiflow the elimination finds first.
std::string ParallelPlaces(int k) {
  const std::string pair = std::to_string(2 * k + 1), other = std::to_string(2 * k + 2);
  std::string text = "NET " + std::to_string(2 * k + 2) + " " + std::to_string(k + 2) + " 1 1";
  for (int i = 2; i < 2 * k; ++i) text += " 0";
  text += " 1 0";
  const auto stage = [](int i) { return " p" + std::to_string(2 * i + 1) + " p" + std::to_string(2 * i + 2); };
  for (int i = 0; i < k; ++i) text += stage((i + k - 1) % k) + " |" + stage(i) + " |";
  return text + " p" + pair + " | p" + other + " | p" + other + " | p" + pair + " |";
}

TEST(Semiflows, StopAtTheWorkLimitWithSomeOfTheList) {
  const auto net = ParseNetText(ParallelPlaces(8)).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  const NetMatrix matrix(*net);
  const SemiflowSet all = PlaceSemiflows(matrix);
  ASSERT_TRUE(all.Complete());
  EXPECT_EQ(all.Flows.size(), 257u);
  EXPECT_TRUE(PlaceSemiflows(matrix, DefaultSemiflowRowLimit, EngineSemiflowWork).Complete());
  const SemiflowSet cut = PlaceSemiflows(matrix, DefaultSemiflowRowLimit, 3000);
  EXPECT_EQ(cut.End, EliminationEnd::WorkLimit);
  EXPECT_GT(cut.Flows.size(), 0u);  // those found before the limit stay
  EXPECT_LT(cut.Flows.size(), all.Flows.size());
  const auto Text = [](const Semiflow& flow) { return SemiflowText(flow, NodeNames{}, true, std::nullopt); };
  std::vector<std::string> texts;
  for (const Semiflow& flow : all.Flows) texts.push_back(Text(flow));
  for (const Semiflow& flow : cut.Flows)
    EXPECT_NE(std::find(texts.begin(), texts.end(), Text(flow)), texts.end()) << Text(flow);
}

}  // namespace

}  // namespace zandorim
