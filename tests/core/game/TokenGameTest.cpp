// The token game: its markings are Fire's, the net's own marking never moves, and the
// history walks back and forward over what was fired.

#include <gtest/gtest.h>

#include <random>

#include "GeneratedNets.h"
#include "game/TokenGame.h"
#include "net/NetFile.h"

namespace zandorim {

namespace {

// The text gives the number of places and of transitions, the tokens of each place, then the
// inputs and outputs of each transition, each list closed by a bar. In NET 2 1 1 0 p1 | p2 | the
// one transition moves p1's only token to p2. A text that does not parse records a failure and
// gives null.
std::unique_ptr<NetStructure> Net(const char* text) {
  auto net = ParseNetText(text).ValueOr(nullptr);
  EXPECT_NE(net, nullptr) << text;
  return net;
}

// The net's places and its build marking, as a value to compare before and after a game.
struct NetMarkings {
  std::vector<int16_t> Values;
  PlaceMarking Marking;
  bool operator==(const NetMarkings&) const = default;
};
NetMarkings MarkingsOf(const NetStructure& net) {
  NetMarkings m{{}, net.Marking};
  for (const NetNode& place : net.Places) m.Values.push_back(place.Value);
  return m;
}

// Slot 0 of a game marking is unused and holds 0, so that place k sits at index k: {3, 0} becomes
// {0, 3, 0}.
GameMarking Game(std::vector<int16_t> tokens) {
  tokens.insert(tokens.begin(), 0);
  return tokens;
}

TEST(TokenGame, MarkingsAreFiresOnRandomNetsAndSequences) {
  std::mt19937 random(19);
  for (int round = 0; round < 2000; ++round) {
    const std::unique_ptr<NetStructure> net = RandomNet(random);
    const NetMarkings before = MarkingsOf(*net);
    TokenGame game(*net);
    // Fire's own marking, on the whole array the build uses, and the markings passed so far.
    PlaceMarking expected = net->Marking;
    // The last entry is the current marking and the first the initial one, so undoing a firing
    // drops one entry.
    std::vector<PlaceMarking> trail{expected};
    for (int step = 0; step < 30; ++step) {
      if (random() % 6 == 0 && game.CanGoBack()) {
        ASSERT_TRUE(game.Back());
        trail.pop_back();
        expected = trail.back();
        continue;
      }
      // The number runs from 1 to one past the last transition: with 3 transitions it is 1 to 4,
      // and 4 must be refused by both sides.
      const int t = 1 + int(random() % unsigned(net->TransitionCount + 1));
      // Fire changes the expected marking in place when it succeeds; the steps after a refusal
      // rely on it having been left alone.
      const bool fires = net->Fire(expected, t) != 0;
      ASSERT_EQ(game.IsEnabled(t), fires);
      ASSERT_EQ(game.Fire(t), fires) << "round " << round << " step " << step << " t" << t;
      if (fires) trail.push_back(expected);
      for (int k = 1; k <= net->PlaceCount; ++k) ASSERT_EQ(game.Marking()[size_t(k)], expected[size_t(k)]);
      std::vector<int16_t> enabled;
      for (int u = 1; u <= net->TransitionCount; ++u) {
        // Each transition is tried on a copy, since a successful Fire would move the tokens the
        // next one is tested with.
        PlaceMarking copy = expected;
        if (net->Fire(copy, u)) enabled.push_back(int16_t(u));
      }
      ASSERT_EQ(game.Enabled(), enabled);
    }
    EXPECT_EQ(MarkingsOf(*net), before) << "round " << round;
    game.Reset();
    EXPECT_EQ(game.Marking(), InitialMarkingOf(*net));
  }
}

// The initial marking is the place nodes' counts (what the Marking tool sets), not the
// marking the last build started from.
TEST(TokenGame, StartsFromThePlaceNodesCounts) {
  auto net = Net("NET 2 1 1 0 p1 | p2 |");
  // Places counts from 0 and Marking from 1, so this sets p1's node to 3 while net->Marking[1]
  // keeps the 1 from the text.
  net->Places[0].Value = 3;
  TokenGame game(*net);
  EXPECT_EQ(game.Marking(), Game({3, 0}));
  EXPECT_TRUE(game.Fire(1));
  EXPECT_EQ(game.Marking(), Game({2, 1}));
  EXPECT_EQ(net->Places[0].Value, 3);
  EXPECT_EQ(net->Marking[1], 1);
}

TEST(TokenGame, BackAndForwardWalkTheHistoryAndFiringDropsWhatLiesAhead) {
  // t1: p1 -> p2, t2: p2 -> p1, t3: p1 -> p3
  auto net = Net("NET 3 3 1 0 0 p1 | p2 | p2 | p1 | p1 | p3 |");
  TokenGame game(*net);
  EXPECT_FALSE(game.CanGoBack());
  EXPECT_FALSE(game.Fire(2));
  ASSERT_TRUE(game.Fire(1));
  ASSERT_TRUE(game.Fire(2));
  ASSERT_TRUE(game.Fire(1));
  EXPECT_EQ(game.HistoryText(), "t1 t2 t1");
  EXPECT_EQ(game.Marking(), Game({0, 1, 0}));

  ASSERT_TRUE(game.Back());
  ASSERT_TRUE(game.Back());
  EXPECT_EQ(game.Marking(), Game({0, 1, 0}));
  EXPECT_EQ(game.HistoryText(), "t1");
  // The history still holds the two undone firings, which HistoryText leaves out, because Forward
  // needs them.
  EXPECT_EQ(game.History().size(), 3u);
  ASSERT_TRUE(game.Forward());
  EXPECT_EQ(game.Marking(), Game({1, 0, 0}));
  EXPECT_EQ(game.HistoryText(), "t1 t2");

  // Fired after t1 t2, t3 takes the place of the undone t1, so nothing is left to go forward to.
  ASSERT_TRUE(game.Fire(3));
  EXPECT_EQ(game.HistoryText(), "t1 t2 t3");
  EXPECT_FALSE(game.CanGoForward());
  EXPECT_EQ(game.Marking(), Game({0, 0, 1}));
  EXPECT_TRUE(game.IsDeadlock());

  ASSERT_TRUE(game.Back());
  ASSERT_TRUE(game.Back());
  ASSERT_TRUE(game.Back());
  EXPECT_FALSE(game.Back());
  EXPECT_EQ(game.Marking(), game.InitialMarking());
  EXPECT_TRUE(game.CanGoForward());

  game.Reset();
  EXPECT_TRUE(game.History().empty());
  EXPECT_FALSE(game.CanGoForward());
}

TEST(TokenGame, RandomRunStopsAtADeadlockAndSaysSo) {
  auto net = Net("NET 2 1 3 0 p1 | p2 |");
  TokenGame game(*net);
  const RandomRunResult run = game.RandomRun(10, 1);
  EXPECT_EQ(run.Fired, 3);
  EXPECT_TRUE(run.Deadlock);
  EXPECT_EQ(game.HistoryText(), "t1 t1 t1");
  // The game stays at the deadlock between runs, so the next run has nothing to fire.
  EXPECT_EQ(game.RandomRun(5, 1).Fired, 0);
}

TEST(TokenGame, RandomRunWhoseLastStepEndsInADeadlockSaysSo) {
  auto net = Net("NET 2 1 3 0 p1 | p2 |");
  TokenGame ending(*net), going(*net);
  // The third firing uses up both the steps and p1's tokens, so a deadlock has to be looked for
  // after the last step as well. After two steps one token is left.
  const RandomRunResult last = ending.RandomRun(3, 1);
  EXPECT_EQ(last.Fired, 3);
  EXPECT_TRUE(last.Deadlock);
  const RandomRunResult before = going.RandomRun(2, 1);
  EXPECT_EQ(before.Fired, 2);
  EXPECT_FALSE(before.Deadlock);
}

TEST(TokenGame, RandomRunFiresItsStepsAndRepeatsForTheSameSeed) {
  // A cycle with a choice: t1 and t2 both move p1's token to p2, t3 moves it back.
  auto net = Net("NET 2 3 1 0 p1 | p2 | p1 | p2 | p2 | p1 |");
  TokenGame first(*net), second(*net), other(*net);
  const RandomRunResult run = first.RandomRun(40, 7);
  EXPECT_EQ(run.Fired, 40);
  EXPECT_FALSE(run.Deadlock);
  second.RandomRun(40, 7);
  EXPECT_EQ(first.HistoryText(), second.HistoryText());
  other.RandomRun(40, 8);
  // The 40 steps alternate between a choice and t3, which leaves 20 choices between t1 and t2 for
  // the seeds to differ in.
  EXPECT_NE(first.HistoryText(), other.HistoryText());
  // Both choices are taken.
  EXPECT_NE(first.HistoryText().find("t1"), std::string::npos);
  EXPECT_NE(first.HistoryText().find("t2"), std::string::npos);
}

TEST(TokenGame, FireWideningMakesThePlacesOmegaAfterFiring) {
  auto net = Net("NET 2 1 1 0 p1 | p1 p2 |");
  TokenGame game(*net);
  const int16_t places[] = {2};
  ASSERT_TRUE(game.FireWidening(1, places));
  // Firing gives (1, 1), then place 2 from the list becomes ω, stored as -1. The next firing adds
  // a token to it and it stays ω.
  EXPECT_EQ(game.Marking(), Game({1, -1}));
  ASSERT_TRUE(game.Fire(1));
  EXPECT_EQ(game.Marking(), Game({1, -1}));
  EXPECT_EQ(MarkingLine(game.Marking()), "1 w");
}

struct WhyCase {
  const char* name;
  const char* net;
  std::vector<int16_t> marking;
  int transition;
  const char* why;
};

// An empty reason means enabled. A place named twice counts twice, by number whatever its letter,
// so p1 q1 takes 2 from p1. With ω in p1 the search passes on to p2. For TooManyTokens, 32767 - 1
// + 2 = 32768 no longer fits int16_t.
const WhyCase kWhyCases[] = {
    {"Enabled", "NET 1 1 1 p1 | |", {1}, 1, ""},
    {"InputLacksTokens", "NET 2 1 1 0 p1 p2 | |", {1, 0}, 1, "p2 holds 0 tokens and t1 takes 1"},
    {"WeightAboveTheTokens", "NET 1 1 1 p1 p1 | |", {1}, 1, "p1 holds 1 token and t1 takes 2"},
    {"TwoNamesOfOnePlace", "NET 1 1 1 p1 q1 | |", {1}, 1, "p1 holds 1 token and t1 takes 2"},
    {"NoInputPlace", "NET 1 1 0 | p1 |", {0}, 1, "t1 has no input place"},
    {"OmegaNeverLacks", "NET 2 1 -1 0 p1 p1 p2 | |", {-1, 0}, 1, "p2 holds 0 tokens and t1 takes 1"},
    {"TooManyTokens", "NET 1 1 32767 p1 | p1 p1 |", {32767}, 1, "p1 would hold more than 32767 tokens"},
    {"NoSuchTransition", "NET 1 1 1 p1 | |", {1}, 2, "t2 is no transition of the net"},
};

class WhyNotEnabledTest : public testing::TestWithParam<WhyCase> {};

TEST_P(WhyNotEnabledTest, NamesThePlaceThatStopsIt) {
  const WhyCase& c = GetParam();
  auto net = Net(c.net);
  EXPECT_EQ(WhyNotEnabled(*net, Game(c.marking), c.transition), c.why);
}

INSTANTIATE_TEST_SUITE_P(Reasons, WhyNotEnabledTest, testing::ValuesIn(kWhyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace zandorim
