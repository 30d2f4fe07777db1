#pragma once
// ShardExchange: how the ranks of a distributed exploration talk to each other. The core
// knows only this interface; a transport over MPI (src/cluster) or over threads (the tests)
// implements it.
//
// Every call is collective: every rank makes the same calls in the same order. A call that
// cannot complete (a rank is gone, no answer within the transport's time) returns a failure
// on the ranks that notice, and the exploration stops there.

#include <cstdint>
#include <span>
#include <vector>

#include "base/Result.h"

namespace zandorim {

class ShardExchange {
 public:
  virtual ~ShardExchange() = default;

  virtual int Rank() const = 0;   // 0 .. Ranks() - 1
  virtual int Ranks() const = 0;  // 1 or more

  // outgoing[r] goes to rank r (this rank's own included); incoming[r] receives what rank r
  // sent this one. Both hold Ranks() buffers.
  virtual Result<> AllToAll(const std::vector<std::vector<uint8_t>>& outgoing,
                            std::vector<std::vector<uint8_t>>& incoming) = 0;
  // Element by element over every rank, in place: the sum, the largest.
  virtual Result<> Sum(std::span<uint64_t> values) = 0;
  virtual Result<> Max(std::span<uint64_t> values) = 0;
  // The root's bytes, their size included, to every rank.
  virtual Result<> Broadcast(std::vector<uint8_t>& bytes, int root) = 0;
};

}  // namespace zandorim
