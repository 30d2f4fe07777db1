/*
 * Turns the two work files of a build into values that tests can compare with ==, in file order.
 * Graph records come through GraphFileReader, while links are decoded here from the raw bytes.
 */
#include "GraphLines.h"

#include <gtest/gtest.h>

#include "TestFiles.h"
#include "ReachLevel.h"

namespace zandorim {

std::vector<std::string> GraphLines(const std::string& graphFile, int placeCount) {
  std::vector<std::string> lines;
  GraphFileReader file(graphFile);
  // The loop ends at the first record that tests false.
  while (const GraphRecord record = file.NextRecord()) {
    std::string line = std::to_string(record.Level()) + " " + std::to_string(record.Number()) + " " +
                       std::to_string(record.Transition()) + " " + std::to_string(record.Ancestor()) + " " +
                       ConditionLabel(static_cast<NodeCondition>(record.Condition()));
    for (int k = 1; k <= placeCount; ++k) {
      line += " " + (record.Slot(k) == Omega ? std::string("w") : std::to_string(record.Slot(k)));
    }
    lines.push_back(line);
  }
  return lines;
}

std::vector<LinkRecord> LinkRecords(const std::string& linkFile) {
  const std::vector<uint8_t> bytes = ReadBytes(linkFile);
  std::vector<LinkRecord> links;
  const auto word = [&](size_t at) { return static_cast<int16_t>(bytes[at] | bytes[at + 1] << 8); };
  // A link is five little-endian words. Bytes after the last whole link are passed over, so 25
  // bytes give two links.
  for (size_t at = 0; at + 10 <= bytes.size(); at += 10) {
    links.push_back({word(at), word(at + 2), word(at + 4), word(at + 6)});
    // A nonzero word fails the calling test but does not stop the reading.
    EXPECT_EQ(word(at + 8), 0) << "reserved word of link " << at / 10;
  }
  return links;
}

}  // namespace zandorim
