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

  // outgoing holds the bytes for rank 0 (counts[0] of them), then those for rank 1, and so on
  // (this rank's own included); incoming receives what every rank sent this one, rank 0's
  // first, with `padding` bytes of room after them (written or not).
  virtual Result<> AllToAll(std::span<const uint8_t> outgoing, std::span<const size_t> counts,
                            std::vector<uint8_t>& incoming, size_t padding) = 0;
  // Element by element over every rank, in place: the sum, the largest.
  virtual Result<> Sum(std::span<uint64_t> values) = 0;
  virtual Result<> Max(std::span<uint64_t> values) = 0;
  // The root's bytes, their size included, to every rank.
  virtual Result<> Broadcast(std::vector<uint8_t>& bytes, int root) = 0;
};

}  // namespace zandorim
