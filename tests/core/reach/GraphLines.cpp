#include "GraphLines.h"

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "ReachLevel.h"

std::vector<std::string> GraphLines(const std::string& graphFile, int placeCount) {
  std::vector<std::string> lines;
  GraphFileReader file(graphFile);
  ReachNode node;
  while (const uint8_t* record = file.NextRecord()) {
    DecodeNode(record, node);
    std::string line = std::to_string(node.Level) + " " + std::to_string(node.Number) + " " +
                       std::to_string(node.Transition) + " " + std::to_string(node.Ancestor) + " " +
                       ConditionLabel(node.Condition);
    for (int k = 1; k <= placeCount; ++k) {
      line += " " + (node.Marking[k] == Omega ? std::string("w") : std::to_string(node.Marking[k]));
    }
    lines.push_back(line);
  }
  return lines;
}

std::vector<LinkRecord> LinkRecords(const std::string& linkFile) {
  const std::vector<uint8_t> bytes = ReadBytes(linkFile);
  std::vector<LinkRecord> links;
  const auto word = [&](size_t at) { return static_cast<int16_t>(bytes[at] | bytes[at + 1] << 8); };
  for (size_t at = 0; at + 10 <= bytes.size(); at += 10) {
    links.push_back({word(at), word(at + 2), word(at + 4), word(at + 6)});
    EXPECT_EQ(word(at + 8), 0) << "reserved word of link " << at / 10;
  }
  return links;
}
