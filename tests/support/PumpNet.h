#pragma once

namespace zandorim {

// The pump net of the token game's tests: t1 takes p1's token and puts it back with one more
// into p2, t2 moves a token from p2 to p3. From (1, 0, 0) its tree makes p2 ω at level 2 and
// p3 ω at level 3 (node 2, after t1 t2), both times above the root.

inline constexpr const char* PumpNet = "NET 3 2 1 0 0 p1 | p1 p2 | p2 | p3 |";

// The path to level 3 node 2 as text.
inline constexpr const char* PumpPathText =
    "sequence: t1 t2\n"
    "level 1 node 1: 1 0 0\n"
    "level 2 node 1 after t1: 1 w 0 (UNBOUND)\n"
    "  w at p2: firing gave 1 1 0, above level 1 node 1 (1 0 0)\n"
    "level 3 node 2 after t2: 1 w w (UNBOUND)\n"
    "  w at p3: firing gave 1 w 1, above level 1 node 1 (1 0 0)\n";

}  // namespace zandorim
