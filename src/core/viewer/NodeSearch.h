#pragma once
// NodeSearch: the marking patterns of the viewer's Find, and the search for the next node whose
// marking matches one. Nodes are searched in walk order: level after level, within a level by
// number, which is the order of the GraphIndex and of the records in the GraphFile (the index
// itself finds a node by level and number, and the next node by condition). A search for the
// next node starts after a given node, or at the first node, and runs to the last node of the
// graph; it never turns round to the first.
//
// A marking pattern names places of the net and their token counts, "p3=2 p5=w":
//   - terms NAME=COUNT, separated by blanks or commas; blanks round "=" are allowed;
//   - NAME is the name of a place of the net (p1, p2, ..., the place whose count stands at that
//     position of a node's marking line), in any letter case;
//   - COUNT is a number from 0 to 32767, or w (also W or ω) for ω.
// A node matches when every named place holds exactly its count. A place may be named once.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "net/NetStructure.h"
#include "reach/GraphFile.h"
#include "viewer/GraphIndex.h"

namespace zandorim {

struct MarkingTerm {
  int Place = 0;       // 1 for the net's first place
  int16_t Tokens = 0;  // Omega for ω
  bool operator==(const MarkingTerm&) const = default;
};

struct MarkingPattern {
  std::vector<MarkingTerm> Terms;  // in the order written
};

// The pattern of the text against the places of the net; a failure's message says what is
// wrong in words for the user.
Result<MarkingPattern> ParseMarkingPattern(std::string_view text, const NetList& places);

// The pattern written back as the parser reads it, with the net's place names: "p3=2 p5=w".
std::string MarkingPatternText(const MarkingPattern& pattern, const NetList& places);

bool MatchesMarking(const MarkingPattern& pattern, GraphRecord record);

// The first node after `after` (from the first node when none) whose marking matches. The
// markings are read from the GraphFile in order, in large blocks; `progress`, when given, hears
// every ProgressStep nodes how many have been read.
inline constexpr uint64_t ProgressStep = 16384;
std::optional<uint64_t> NextNodeWithMarking(const GraphIndex& index, std::optional<uint64_t> after,
                                            const MarkingPattern& pattern,
                                            const std::function<void(uint64_t read)>& progress = {});

}  // namespace zandorim
