/*
 * Net texts are parsed into a structure and written out as the analytic description, which is then
 * compared whole or searched for single lines, so spacing, line ends and blank lines count as much
 * as the content.
 */
#include <gtest/gtest.h>

#include "analytic/AnalyticText.h"
#include "net/NetFile.h"

namespace zandorim {

namespace {

std::string TextOf(const char* netText) {
  // A text that does not parse gives null here. The test is then marked failed with that text, and
  // the empty string keeps the null from being dereferenced.
  const auto net = ParseNetText(netText).ValueOr(nullptr);
  EXPECT_NE(net, nullptr) << netText;
  return net ? WriteAnalyticText(*net) : "";
}

TEST(AnalyticText, WorkedExample) {
  // The marking 1 -1 prints as ( 1 w ): a count of -1 is written as w.
  EXPECT_EQ(TextOf("NET 2 1 1 -1 p1 | p2 |"),
            "\r\n"
            "                M = (P,T,I,O,\u00B5)\r\n"
            "\r\n"
            "             P  = { p1 p2 }\r\n"
            "             \u00B5  = ( 1 w )\r\n"
            "             T  = { t1 }\r\n"
            "\r\n"
            " I(t1) = { p1 }\r\n"
            "\r\n"
            " O(t1) = { p2 }\r\n"
            "\r\n");
}

TEST(AnalyticText, NetWithoutTransitionsEndsAfterTheEmptyTransitionLine) {
  EXPECT_EQ(TextOf("NET 1 0 0"),
            "\r\n                M = (P,T,I,O,\u00B5)\r\n\r\n"
            "             P  = { p1 }\r\n"
            "             \u00B5  = ( 0 )\r\n"
            "             T  = { }\r\n\r\n"
            "\r\n"
            "\r\n");
}

TEST(AnalyticText, ListsEveryArcAndEmptyLists) {
  // The input lists of all transitions come before the output lists, so the four lists are I(t1),
  // I(t2), O(t1) and O(t2), two of them empty.
  const std::string text = TextOf("NET 2 2 32767 0 p1 p1 | | | p2 p1 |");
  EXPECT_NE(text.find("\u00B5  = ( 32767 0 )\r\n"), std::string::npos);
  EXPECT_NE(text.find(" I(t1) = { p1 p1 }\r\n I(t2) = { }\r\n\r\n"), std::string::npos);
  EXPECT_NE(text.find(" O(t1) = { }\r\n O(t2) = { p2 p1 }\r\n\r\n"), std::string::npos);
}

TEST(AnalyticText, LongNamesPrintInFull) {
  NetStructure net;
  net.PlaceCount = 1000;
  net.TransitionCount = 1000;
  net.NamePlaces();
  net.NameTransitions();
  // Transitions count from 1 here, so index 1000 is the last one, t1000.
  AppendNode(net.Inputs[1000], {0, "p1000"});
  const std::string text = WriteAnalyticText(net);
  EXPECT_NE(text.find(" p999 p1000 }\r\n"), std::string::npos);
  EXPECT_NE(text.find(" t999 t1000 }\r\n"), std::string::npos);
  EXPECT_NE(text.find(" I(t1000) = { p1000 }\r\n"), std::string::npos);
}

}  // namespace

}  // namespace zandorim
