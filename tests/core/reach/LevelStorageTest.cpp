// Records, levels and reading back.

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "net/NetFile.h"
#include "net/WorkFileNames.h"
#include "reach/ReachBuild.h"
#include "ReachLevel.h"

namespace zandorim {

namespace {

int16_t Word(const std::vector<uint8_t>& bytes, size_t at) { return static_cast<int16_t>(bytes[at] | bytes[at + 1] << 8); }

// Gives a node that is told apart by level and number alone, with the other fields at their
// defaults.
ReachNode Node(int16_t level, int16_t number) {
  ReachNode node;
  node.Level = level;
  node.Number = number;
  return node;
}

TEST(GraphFileRecord, FieldsAreLittleEndianAndTheLastWordIs255) {
  ReachNode node;
  node.Transition = 7;
  node.Condition = NodeCondition::Unbound;
  node.Ancestor = 300;
  node.Level = 2;
  node.Number = -2;
  node.Marking[0] = 99;    // no place: written as 0
  node.Marking[1] = Omega;
  node.Marking[2] = 513;
  node.Marking[3] = 42;    // above P: written as 0
  node.Marking[1000] = 5;  // the marker's slot
  TempDir dir;
  GraphFileWriter file;
  // The writer is told of 2 places, which decides which slots of the marking reach the file.
  ASSERT_TRUE(file.Create(dir.File("a.grp"), 2));
  file.Write(node);
  ASSERT_TRUE(file.Close());
  const std::vector<uint8_t> bytes = ReadBytes(dir.File("a.grp"));
  ASSERT_EQ(bytes.size(), NodeRecordSize);
  const std::vector<uint8_t> head(bytes.begin(), bytes.begin() + 16);
  // Eight words, low byte first: 300 is 44 + 1 × 256, -2 is FE FF, 513 is 1 + 2 × 256, and the 0,
  // 0 before ω is slot 0, where 99 was set.
  EXPECT_EQ(head, (std::vector<uint8_t>{7, 0, 3, 0, 44, 1, 2, 0, 0xFE, 0xFF, 0, 0, 0xFF, 0xFF, 1, 2}));
  // This stretch includes slot 3, so the 42 set there would show up here.
  for (size_t at = 16; at < GraphRecord::MarkerOffset; ++at) ASSERT_EQ(bytes[at], 0) << at;
  EXPECT_EQ(Word(bytes, GraphRecord::MarkerOffset), 255);
  // The view reads back what was written, field by field.
  const GraphRecord record(bytes.data());
  EXPECT_EQ(record.Transition(), 7);
  EXPECT_EQ(record.Condition(), 3);
  EXPECT_EQ(record.Ancestor(), 300);
  EXPECT_EQ(record.Level(), 2);
  EXPECT_EQ(record.Number(), -2);
  EXPECT_EQ(record.Slot(0), 0);
  EXPECT_EQ(record.Slot(1), Omega);
  EXPECT_EQ(record.Slot(2), 513);
  EXPECT_TRUE(record.HasMarker());
}

// With 999 places the last count sits right before the marker's word, so a slot off by one would
// damage one or the other.
TEST(GraphFileRecord, ANetOf999PlacesKeepsEveryMarkingAndTheMarker) {
  std::string text = "NET 999 0";
  for (int k = 1; k <= 999; ++k) text += " " + std::to_string(k % 7);
  std::unique_ptr<NetStructure> net = ParseNetText(text).ValueOr(nullptr);
  ASSERT_NE(net, nullptr);
  TempDir dir;
  ReachBuild(*net, {BuildMode::Entire, 0, dir.File("n.grp"), dir.File("n.lph"), false}).Run();
  const std::vector<uint8_t> bytes = ReadBytes(dir.File("n.grp"));
  // Without transitions nothing can fire: the initial marking gives one record, and a second one
  // below it carries the same marking.
  ASSERT_EQ(bytes.size(), 2 * NodeRecordSize);
  for (size_t r = 0; r < 2; ++r) {
    const GraphRecord record(bytes.data() + r * NodeRecordSize);
    for (int k = 1; k <= 999; ++k) ASSERT_EQ(record.Slot(k), k % 7);
    EXPECT_TRUE(record.HasMarker());
  }
}

TEST(LevelRead, ReadsAGraphLevelByLevelUpToTheEnd) {
  // The repeated p1 is one arc of weight 2, and the single token cannot pay it, so the tree is the
  // root and a HANGS node.
  std::unique_ptr<NetStructure> net = ParseNetText("NET 1 1 1 p1 p1 | |").ValueOr(nullptr);  // t1 needs two tokens
  TempDir dir;
  ReachBuild(*net, {BuildMode::Entire, 0, dir.File("n.grp"), dir.File("n.lph"), false}).Run();
  GraphFileReader file(dir.File("n.grp"));
  std::vector<ReachLevel> levels(1);
  int16_t L = 1;
  LevelRead(file, levels.back(), L);
  while (!file.AtEnd()) {
    // The new level is added before it is read, and levels.back() is asked for again because
    // growing the vector may move its elements.
    levels.emplace_back();
    LevelRead(file, levels.back(), ++L);
  }
  ASSERT_EQ(levels.size(), 2u);
  ASSERT_EQ(levels[0].size(), 1u);
  ASSERT_EQ(levels[1].size(), 1u);
  EXPECT_EQ(levels[1][0].Condition, NodeCondition::Hangs);
  EXPECT_EQ(levels[1][0].Marking[1], 1);
}

TEST(LevelRead, StopsInFrontOfARecordOfAnotherLevel) {
  TempDir dir;
  GraphFileWriter out;
  ASSERT_TRUE(out.Create(dir.File("a.grp"), 1));
  // Level 3 is left out on purpose, so that a read can ask for a level the file does not have.
  for (const ReachNode& node : {Node(2, 1), Node(4, 1), Node(4, 2)}) out.Write(node);
  (void)out.Close();
  GraphFileReader file(dir.File("a.grp"));
  ReachLevel level;
  LevelRead(file, level, 2);
  EXPECT_EQ(level.size(), 1u);
  LevelRead(file, level, 3);
  // The size is still 1 because the call for level 3 adds nothing and also leaves the node of
  // level 2 in place. The position shows that the record of level 4 was not used up.
  EXPECT_EQ(level.size(), 1u);
  EXPECT_EQ(file.Position(), 1u);
  ReachLevel fourth;
  LevelRead(file, fourth, 4);
  EXPECT_EQ(fourth.size(), 2u);
  EXPECT_TRUE(file.AtEnd());
}

TEST(LevelRead, AMissingFileOrAPartRecordReadsAsNoRecords) {
  TempDir dir;
  ReachLevel level;
  GraphFileReader missing(dir.File("none.grp"));
  EXPECT_TRUE(missing.AtEnd());
  LevelRead(missing, level, 1);
  EXPECT_TRUE(LevelIsEmpty(level));
  // One byte short of a record: the reader is at its end at once, and the bytes are reported as
  // trailing instead of being read as a node.
  GraphFileReader part(dir.Write("part.grp", std::string(NodeRecordSize - 1, '\1')));
  EXPECT_TRUE(part.AtEnd());
  EXPECT_EQ(part.TrailingBytes(), NodeRecordSize - 1);
}

TEST(LevelPopFront, TakesTheFirstNodeAndLeavesTheBufferOfAnEmptyLevel) {
  ReachLevel level;
  LevelAppend(level, Node(1, 1));
  LevelAppend(level, Node(1, 2));
  // The start value equals neither node of the level, so a first pop that left the buffer alone
  // would be noticed.
  ReachNode buffer = Node(9, 9);
  LevelPopFront(level, buffer);
  EXPECT_EQ(buffer, Node(1, 1));
  LevelPopFront(level, buffer);
  EXPECT_EQ(buffer, Node(1, 2));
  EXPECT_TRUE(LevelIsEmpty(level));
  // Popping an empty level must not touch the buffer, which still holds the node taken last.
  LevelPopFront(level, buffer);
  EXPECT_EQ(buffer, Node(1, 2));
  // A node is put in first so that LevelFree has something to remove.
  LevelAppend(level, Node(3, 3));
  LevelFree(level);
  EXPECT_EQ(LevelIsEmpty(level), 1);
}

TEST(WorkFiles, AnUntitledNetWritesNoname0) {
  EXPECT_EQ(GraphFileName(UntitledFileName), "noname0.grp");
  EXPECT_EQ(LinkFileName(UntitledFileName), "noname0.lph");
}

}  // namespace

}  // namespace zandorim
