#pragma once
// LimitReached: what the engine throws from deep inside a level or a batch once it meets one of
// its limits, so that the work unwinds at once from wherever it stands. It never crosses the
// core's interface: each loop that can meet it catches it at its one edge (the level loop of
// ReachBuild::Run, StateSpaceExplorer::Explore) and says there how the build or the
// exploration ended, as a value. The levels Continue reads back cannot meet it: a GraphFile of
// that many markings would take terabytes.

#include <cstdint>

namespace zandorim {

struct LimitReached {
  enum class Kind : int8_t {
    Memory,    // the memory the work may take is passed
    Markings,  // more markings than ids can number (PackedMarkings::MostMarkings)
  };
  Kind Which = Kind::Memory;
};

}  // namespace zandorim
