/*
 * Checks the searches that lead to a node of the graph file: by level and number, by condition,
 * and by a marking pattern such as p3=2 p5=w. The first tests turn pattern text into terms, or
 * into the message shown for text that cannot be read, against a list of place names. The rest run
 * on an index of the wide and deep graph. A search for the next node takes the last one found, or
 * nothing to begin at the start, and moves forward through the file until no node is left.
 */
#include "viewer/NodeSearch.h"

#include <gtest/gtest.h>

#include "GraphRecords.h"
#include "TestFiles.h"

namespace zandorim {

namespace {

// Names run from p1, so the number in a name equals the place's number in a MarkingTerm.
NetList PlacesNamed(int count) {
  NetList places;
  for (int i = 1; i <= count; ++i) places.push_back({0, "p" + std::to_string(i)});
  return places;
}

// The field written holds the normal form of text: lower-case names, one blank between terms and w
// for ω.
struct GoodPattern {
  const char* name;
  const char* text;
  std::vector<MarkingTerm> terms;
  const char* written;
};

class GoodPatternTest : public testing::TestWithParam<GoodPattern> {};

// The terms are compared in order, and writing the pattern back checks that the reading lost
// nothing but spelling.
TEST_P(GoodPatternTest, ReadsEveryTermInOrder) {
  const Result<MarkingPattern> pattern = ParseMarkingPattern(GetParam().text, PlacesNamed(5));
  ASSERT_TRUE(pattern) << pattern.Error().Message;
  EXPECT_EQ(pattern->Terms, GetParam().terms);
  EXPECT_EQ(MarkingPatternText(*pattern, PlacesNamed(5)), GetParam().written);
}

// Blanks, tabs and commas part the terms, and blanks round the equals sign are passed over. ω may
// be written w, W or as its two UTF-8 bytes. The largest count, 32767, is the largest int16_t.
const GoodPattern kGoodPatterns[] = {
    {"OnePlace", "p3=2", {{3, 2}}, "p3=2"},
    {"CountAndOmega", "p3=2 p5=w", {{3, 2}, {5, Omega}}, "p3=2 p5=w"},
    {"BlanksCommasAndCapitals", "  P3 = 2 ,p5=W\t", {{3, 2}, {5, Omega}}, "p3=2 p5=w"},
    {"OmegaSign", "p2=\xCF\x89", {{2, Omega}}, "p2=w"},
    {"ZeroAndLargestCount", "p1=0,p4=32767", {{1, 0}, {4, 32767}}, "p1=0 p4=32767"},
    {"OrderKeptAsWritten", "p5=1 p1=7", {{5, 1}, {1, 7}}, "p5=1 p1=7"},
};
INSTANTIATE_TEST_SUITE_P(Patterns, GoodPatternTest, testing::ValuesIn(kGoodPatterns),
                         [](const auto& info) { return std::string(info.param.name); });

// The field places sets how many places the net has, since the message about an unknown name
// differs for none, one and several.
struct BadPattern {
  const char* name;
  const char* text;
  int places;
  const char* message;
};

class BadPatternTest : public testing::TestWithParam<BadPattern> {};

TEST_P(BadPatternTest, SaysWhatIsWrong) {
  const Result<MarkingPattern> pattern = ParseMarkingPattern(GetParam().text, PlacesNamed(GetParam().places));
  ASSERT_FALSE(pattern);
  EXPECT_EQ(pattern.Error().Message, GetParam().message);
}

// A blank after the equals sign is skipped, so in "p3= p4=1" the p4 is taken as the count and the
// next equals sign makes the term unreadable; the message quotes the text up to that sign. Names
// are compared without regard to case, so p3 and P3 are the same place. The last case names a
// place the net does have, but whose marking has no slot in the file.
const BadPattern kBadPatterns[] = {
    {"Empty", "", 5, "Write a marking pattern, for example p3=2 p5=w."},
    {"OnlySeparators", " , \t", 5, "Write a marking pattern, for example p3=2 p5=w."},
    {"NoCount", "p3", 5, "Cannot read \"p3\": write each place with its count, as p3=2, or p3=w for ω."},
    {"EmptyCount", "p3= p4=1", 5, "Cannot read \"p3= p4\": write each place with its count, as p3=2, or p3=w for ω."},
    {"NoName", "=2", 5, "Cannot read \"=2\": write each place with its count, as p3=2, or p3=w for ω."},
    {"TwoEquals", "p3=2=4", 5, "Cannot read \"p3=2\": write each place with its count, as p3=2, or p3=w for ω."},
    {"PlaceBeyondTheNet", "p1=0 p9=1", 5, "The net has no place \"p9\": its places are p1 to p5."},
    {"NotAPlaceName", "t1=1", 1, "The net has no place \"t1\": its one place is p1."},
    {"NetWithoutPlaces", "p1=1", 0, "The net has no place \"p1\": it has no places."},
    {"Letters", "p3=x", 5, "The count of p3 must be a number from 0 to 32767 or w for ω, not \"x\"."},
    {"Negative", "p3=-1", 5, "The count of p3 must be a number from 0 to 32767 or w for ω, not \"-1\"."},
    {"TooLarge", "p3=32768", 5, "The count of p3 must be a number from 0 to 32767 or w for ω, not \"32768\"."},
    {"Fraction", "p3=2.5", 5, "The count of p3 must be a number from 0 to 32767 or w for ω, not \"2.5\"."},
    {"NamedTwice", "p3=1 P3=1", 5, "The place p3 is named twice."},
    {"PlaceWithoutSlot", "p1000=1", 1000, "The graph file keeps no marking for place p1000."},
};
INSTANTIATE_TEST_SUITE_P(Patterns, BadPatternTest, testing::ValuesIn(kBadPatterns),
                         [](const auto& info) { return std::string(info.param.name); });

// WideAndDeepGraph: node 0 the root (1/1), nodes 1..300 level 2 (every third HANGS, place 2
// holding the number), nodes 301..328 the UNBOUND chain of levels 3..30 (place 1 the level,
// place 3 ω).
class NodeSearchTest : public testing::Test {
 protected:
  NodeSearchTest() : index(GraphIndex::Read(dir.Write("net.grp", GraphRecords(WideAndDeepGraph())))) {}
  // Value is taken without a check, so the text must be a valid pattern for places p1 to p3.
  MarkingPattern Pattern(const char* text) { return ParseMarkingPattern(text, PlacesNamed(3)).Value(); }

  // The folder must be declared before the index: members are built in the order of declaration,
  // and the initialiser of index writes its file into dir.
  TempDir dir;
  GraphIndex index;
};

// In this graph number n of level 2 is node n, and level L of the chain is node 298 + L, so level
// 30 gives 328. The number 2^40 would become 0 if it were cut to 32 bits; it must give no node, as
// must zero and negative values.
TEST_F(NodeSearchTest, FindsANodeByLevelAndNumberOrNone) {
  const struct {
    long long level, number;
    std::optional<uint64_t> node;
  } cases[] = {{1, 1, 0}, {2, 1, 1}, {2, 300, 300}, {3, 1, 301}, {30, 1, 328}, {1, 2, {}}, {2, 301, {}},
               {3, 2, {}}, {31, 1, {}}, {0, 1, {}}, {2, 0, {}}, {-2, -1, {}}, {2, 1LL << 40, {}}};
  for (const auto& c : cases) EXPECT_EQ(index.NodeAt(c.level, c.number), c.node) << c.level << "/" << c.number;
}

TEST_F(NodeSearchTest, NextByConditionWalksLevelsThenNumbersToTheEnd) {
  std::vector<uint64_t> hangs;
  // An empty start searches from node 0. Each hit becomes the next start and is itself left out,
  // otherwise the loop would find the same node for ever.
  for (std::optional<uint64_t> at; (at = index.NextWithCondition(at, int16_t(NodeCondition::Hangs)));)
    hangs.push_back(*at);
  ASSERT_EQ(hangs.size(), 100u);
  // The first hit is node 3 and the hundredth is node 300.
  for (size_t k = 0; k < hangs.size(); ++k) EXPECT_EQ(hangs[k], 3 * (k + 1));

  EXPECT_EQ(index.NextWithCondition({}, int16_t(NodeCondition::Unbound)), 301u);
  // The start need not match what is sought: node 150 is HANGS, and the walk goes on from it to
  // the first UNBOUND node.
  EXPECT_EQ(index.NextWithCondition(150, int16_t(NodeCondition::Unbound)), 301u);
  EXPECT_EQ(index.NextWithCondition(327, int16_t(NodeCondition::Unbound)), 328u);
  EXPECT_EQ(index.NextWithCondition(328, int16_t(NodeCondition::Unbound)), std::nullopt);
  EXPECT_EQ(index.NextWithCondition({}, int16_t(NodeCondition::Ancestor)), 0u);
  EXPECT_EQ(index.NextWithCondition(0, int16_t(NodeCondition::Ancestor)), std::nullopt);  // it never turns round
}

TEST_F(NodeSearchTest, NextByMarkingReadsTheMarkingsInWalkOrder) {
  EXPECT_EQ(NextNodeWithMarking(index, {}, Pattern("p2=150")), 150u);
  EXPECT_EQ(NextNodeWithMarking(index, 150, Pattern("p2=150")), std::nullopt);
  // All terms must hold at once, so the root's p1=1 rules it out and node 1 is the first match.
  EXPECT_EQ(NextNodeWithMarking(index, {}, Pattern("p1=0 p3=0")), 1u);  // the root holds p1=1
  EXPECT_EQ(NextNodeWithMarking(index, {}, Pattern("p3=w")), 301u);
  EXPECT_EQ(NextNodeWithMarking(index, 301, Pattern("p3=w")), 302u);
  // Place 1 holds the level along the chain, so 30 picks its last node, 298 + 30 = 328.
  EXPECT_EQ(NextNodeWithMarking(index, {}, Pattern("p3=w p1=30")), 328u);
  EXPECT_EQ(NextNodeWithMarking(index, 328, Pattern("p3=w")), std::nullopt);
  EXPECT_EQ(NextNodeWithMarking(index, {}, Pattern("p1=2")), std::nullopt);
}

TEST(NodeSearch, AGraphFileCutShortIsSearchedAsFarAsItIsWhole) {
  TempDir dir;
  std::vector<uint8_t> bytes = GraphRecords(WideAndDeepGraph());
  // The 302 whole records are nodes 0 to 301; of node 302, level 4 of the chain, 100 bytes remain,
  // so no search may return it.
  bytes.resize(302 * NodeRecordSize + 100);  // the chain's first node and part of its second
  const GraphIndex index = GraphIndex::Read(dir.Write("net.grp", bytes));
  const MarkingPattern omega = ParseMarkingPattern("p3=w", PlacesNamed(3)).Value();
  EXPECT_EQ(NextNodeWithMarking(index, {}, omega), 301u);
  EXPECT_EQ(NextNodeWithMarking(index, 301, omega), std::nullopt);
  EXPECT_EQ(index.NextWithCondition(301, int16_t(NodeCondition::Unbound)), std::nullopt);
  EXPECT_EQ(index.NodeAt(4, 1), std::nullopt);

  // An index without nodes answers each kind of search with nothing.
  const GraphIndex none = GraphIndex::Read(dir.File("missing.grp"));
  EXPECT_EQ(NextNodeWithMarking(none, {}, omega), std::nullopt);
  EXPECT_EQ(none.NextWithCondition({}, int16_t(NodeCondition::Unbound)), std::nullopt);
  EXPECT_EQ(none.NodeAt(1, 1), std::nullopt);
}

}  // namespace

}  // namespace zandorim
