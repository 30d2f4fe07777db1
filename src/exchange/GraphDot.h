#pragma once
// The reachability tree of a GraphFile in Graphviz's DOT language, all of it (also the nodes
// the viewer's picture cannot hold): one node per record, labelled with its marking (ω for
// ω), filled by its condition as the viewer fills it, and an edge from its parent labelled
// with the transition. Graphviz lays out trees of MaxDotNodes nodes in seconds; a larger
// graph is refused rather than handed over.

#include <cstdint>
#include <optional>
#include <string>

namespace zandorim {

inline constexpr uint64_t MaxDotNodes = 10000;

// Why the GraphFile cannot be drawn: it cannot be read, holds no node, ends in a partly
// written record or has its records out of level order. Nothing when it is sound.
std::optional<std::string> GraphFileComplaint(const std::string& graphFile);

// The places a GraphFile's records use: up to the last slot any record fills, at least 1.
int UsedPlaceCount(const std::string& graphFile);

struct GraphDot {
  std::string Text;       // the DOT text, when Complaint is empty
  std::string Complaint;  // why there is none
};

// The markings show places 1..placeCount.
GraphDot WriteGraphDot(const std::string& graphFile, int placeCount);

}  // namespace zandorim
