#pragma once
// Nets made in code for the tests and benchmarks of the reachability build.

#include <memory>
#include <random>
#include <string>

#include "net/NetStructure.h"
#include "reach/ReachBuild.h"

namespace zandorim {

// The dining philosophers as the Model Checking Contest models them (Philosophers-PT-N):
// places Think, Fork, Catch1, Catch2, Eat of each philosopher (5N), transitions FF1a, FF1b,
// FF2a, FF2b, End (5N); 3^N reachable markings.
std::string PhilosophersNetText(int philosophers);

// k independent pairs of places with one token going back and forth: 2^k markings, and a
// tree whose levels grow until every marking has been met.
std::string TogglesNetText(int pairs);

// Place 1 holds two tokens and each of the transitions moves one of them to a place of its
// own (place t + 1). Level 2 holds t nodes, level 3 t × t, of which the first of each pair of
// transitions (i <= j) is open; level 4 is a HANGS marker below each of those. With 182
// transitions level 3 is wider than 16 bits can number: 33124 nodes.
std::string TwoTokensNetText(int transitions);
// Builds the tree of TwoTokensNetText(182) into the work files as far as level 4 (1 + 182 +
// 33124 + 16653 = 49960 nodes, about 100 MB) and says how the build ended.
BuildSummary BuildWideTwoTokensTree(const std::string& graphFile, const std::string& linkFile);

// A wide net: stations each walking a cycle of steps places (the first, where its token
// starts, is idle), entering it by taking one of holders tokens of a shared place and leaving
// it by giving the token back. stations × steps + 1 places, stations × steps transitions;
// with 80 stations of 10 steps and 2 holders, 801 places, 800 transitions and 256,681
// markings, of which each marks at most 83 places.
std::string MutexStationsNetText(int stations, int steps, int holders);

// A small random net: weights, self-loops, several names of one place, ω and larger counts
// in the initial marking, transitions without inputs or with arcs that name no place.
std::unique_ptr<NetStructure> RandomNet(std::mt19937& random);
// A small random net whose transitions keep a weighted token sum (each place weighs 1 or 2),
// so that P-semiflows weigh every place: no reachable marking is greater than another. Now
// and then a place goes by another name, a transition loops a token back, or one transition
// breaks the sum (the net is then like any other).
std::unique_ptr<NetStructure> RandomConservativeNet(std::mt19937& random);

// The net with its transitions repeated, in order, until it has at least the given number
// (a net without transitions stays as it is): the same markings, with parallel edges, for
// what treats a net of many transitions otherwise than one of few.
void RepeatTransitions(NetStructure& net, int atLeast);

}  // namespace zandorim
