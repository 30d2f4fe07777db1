#pragma once
// TemporalCheck: the CTL and LTL properties of a net, decided one after the other on one
// shared StateGraph, so that the markings one formula explored serve the next. A formula is
// CTL when each of its temporal operators stands directly under a path quantifier, LTL when
// it is one path quantifier over temporal operators without quantifiers (E f is not A not f);
// any other formula goes unanswered, as does one the graph's limits stop. With Stubborn, a
// next-free LTL formula is decided on a reduced graph of its own first.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "analysis/Formula.h"
#include "analysis/GlobalProperties.h"
#include "net/NetStructure.h"

namespace zandorim {

struct TemporalAnswer {
  Verdict Truth = Verdict::Undecided;
  std::string Reason;  // why it is not decided
  bool MemoryLimit = false;  // the memory limit stopped it
  bool Stubborn = false;     // decided on a graph reduced by stubborn sets
};

struct TemporalOptions {
  size_t MemoryLimit = 0;  // bytes, for the graph; 0: no limit
  // An LTL formula without next first on a graph of its own, reduced by stubborn sets for its
  // atoms; where that graph's limits stop it, on the shared graph.
  bool Stubborn = false;
  // Called as soon as a property is decided, with its number and its answer.
  std::function<void(size_t property, const TemporalAnswer& answer)> Decided;
};

std::vector<TemporalAnswer> CheckTemporal(const NetStructure& net, const std::vector<Property>& properties,
                                          const TemporalOptions& options);

}  // namespace zandorim
