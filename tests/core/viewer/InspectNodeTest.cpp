/*
 * Checks the text that describes one node: condition, level and transition, ancestor, marking and
 * number in level, on five lines parted by \r\n. Each test builds a DrawnNode by hand and compares
 * the text of InspectNodeText, whose second argument says how many places the marking line shows.
 */
#include "viewer/InspectNode.h"

#include <gtest/gtest.h>

namespace zandorim {

namespace {

// All five parameters are int16_t, so arguments in the wrong order compile without a word; the
// order is condition, level, transition, ancestor, number.
DrawnNode Node(int16_t condition, int16_t level, int16_t transition, int16_t ancestor, int16_t number) {
  DrawnNode node;
  node.Condition = condition;
  node.Level = level;
  node.Transition = transition;
  node.Ancestor = ancestor;
  node.Number = number;
  node.X = NodeX(number);
  node.Y = NodeY(level);
  return node;
}

TEST(InspectNode, DescribesANodeLineByLine) {
  DrawnNode node = Node(1, 3, 2, 1, 4);
  node.Marking[1] = 1;
  node.Marking[2] = 0;
  // A count of -1 stands for ω and is written as w.
  node.Marking[3] = -1;
  EXPECT_EQ(InspectNodeText(node, 3),
            "Condition: EXIST\r\nLevel 3   Transition 2\r\nAncestor = 1\r\n 1 0 w\r\nNumber in level = 4");
}

TEST(InspectNode, InitialNodeShowsTransitionAndAncestorZero) {
  DrawnNode node = Node(0, 1, 0, 0, 1);
  node.Marking[1] = 2;
  EXPECT_EQ(InspectNodeText(node, 1),
            "Condition: ANCESTOR\r\nLevel 1   Transition 0\r\nAncestor = 0\r\n 2\r\nNumber in level = 1");
}

// The label and its blank stay even when the condition has no name, so the line is never missing.
TEST(InspectNode, UnnamedConditionLeavesTheConditionEmpty) {
  const std::string text = InspectNodeText(Node(7, 2, 1, 1, 1), 0);
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "Condition: ");
}

// The marking line is empty but keeps its line end, so the number in level stays on the fifth
// line.
TEST(InspectNode, NoPlacesGiveAnEmptyMarkingLine) {
  EXPECT_EQ(InspectNodeText(Node(2, 2, 1, 1, 1), 0),
            "Condition: HANGS\r\nLevel 2   Transition 1\r\nAncestor = 1\r\n\r\nNumber in level = 1");
}

TEST(InspectNode, MarkingLineFollowsThePlaceCountOfTheMoment) {
  DrawnNode node = Node(3, 2, 1, 1, 1);
  node.Marking = {0, 4, 5, 6, 7};
  auto markingLine = [&](int placeCount) {
    const std::string text = InspectNodeText(node, placeCount);
    // The 14 is the length of "Ancestor = 1" plus its \r\n, which puts start on the first
    // character of the marking line.
    const size_t start = text.find("Ancestor = 1\r\n") + 14;
    return text.substr(start, text.find("\r\n", start) - start);
  };
  EXPECT_EQ(markingLine(2), " 4 5");
  EXPECT_EQ(markingLine(4), " 4 5 6 7");
  EXPECT_EQ(markingLine(6), " 4 5 6 7 0 0");
}

TEST(InspectNode, LongMarkingLineKeepsEverySlotAndPlaceThousandIsUnknown) {
  DrawnNode node = Node(0, 2, 1, 1, 1);
  // The largest count written is 30998, which still fits in int16_t; each third place is ω.
  for (int k = 1; k < DrawnMarkingSlots; ++k) node.Marking[k] = static_cast<int16_t>(k % 3 == 0 ? -1 : 30000 + k);
  std::string expected;
  for (int k = 1; k < DrawnMarkingSlots; ++k) expected += k % 3 == 0 ? " w" : " " + std::to_string(30000 + k);
  expected += " ?";
  const std::string text = InspectNodeText(node, 1000);
  EXPECT_NE(text.find("\r\n" + expected + "\r\nNumber in level = 1"), std::string::npos);
}

TEST(InspectNode, NegativeNumbersKeepTheirSign) {
  DrawnNode node = Node(1, 2, -3, -4, -5);
  // Unlike -1, a count of -7 is printed as a number.
  node.Marking[1] = -7;
  EXPECT_EQ(InspectNodeText(node, 1),
            "Condition: EXIST\r\nLevel 2   Transition -3\r\nAncestor = -4\r\n -7\r\nNumber in level = -5");
}

}  // namespace

}  // namespace zandorim
