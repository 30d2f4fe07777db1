/*
 * Passes bytes and numbers between the ranks through memory they share instead of messages. In
 * each collective call a rank puts its argument into the hub, waits, reads what the ranks put
 * there, and waits again before it returns. All ranks must make the same calls in the same order,
 * since a rank that skips one leaves the others at the barrier.
 */
#pragma once
// ThreadShardExchange: the ranks of a distributed exploration as threads of one process, each
// with its own exchange, meeting at a barrier for every collective call.

#include <barrier>
#include <functional>
#include <span>
#include <utility>
#include <thread>
#include <vector>

#include "analysis/ShardExchange.h"

namespace zandorim {

class ThreadHub {
 public:
  explicit ThreadHub(int ranks) : ranks_(ranks), sync_(ranks), outgoing_(size_t(ranks)), values_(size_t(ranks)) {}
  int Ranks() const { return ranks_; }

 private:
  friend class ThreadShardExchange;
  int ranks_;
  std::barrier<> sync_;
  // One slot for each rank, written by that rank before the first wait and read by all after it,
  // so no lock is needed. The spans refer to the callers' buffers and copy nothing.
  std::vector<std::pair<std::span<const uint8_t>, std::span<const size_t>>> outgoing_;
  std::vector<std::vector<uint64_t>> values_;
  std::vector<uint8_t>* broadcast_ = nullptr;
};

class ThreadShardExchange final : public ShardExchange {
 public:
  ThreadShardExchange(ThreadHub& hub, int rank) : hub_(hub), rank_(rank) {}
  int Rank() const override { return rank_; }
  int Ranks() const override { return hub_.ranks_; }

  Result<> AllToAll(std::span<const uint8_t> outgoing, std::span<const size_t> counts, std::vector<uint8_t>& incoming,
                    size_t padding) override {
    hub_.outgoing_[size_t(rank_)] = {outgoing, counts};
    hub_.sync_.arrive_and_wait();
    incoming.clear();
    for (int r = 0; r < Ranks(); ++r) {
      const auto [bytes, sizes] = hub_.outgoing_[size_t(r)];
      // A sender's blocks lie in rank order: with sizes {3, 0, 5}, rank 2 skips 3 bytes and takes
      // bytes 3 to 7.
      size_t from = 0;
      for (int q = 0; q < rank_; ++q) from += sizes[size_t(q)];
      incoming.insert(incoming.end(), bytes.begin() + ptrdiff_t(from), bytes.begin() + ptrdiff_t(from + sizes[size_t(rank_)]));
    }
    const size_t received = incoming.size();
    // Growing and shrinking again keeps the capacity, so at least padding bytes stay allocated
    // behind the last one received.
    incoming.resize(received + padding);
    incoming.resize(received);
    // The caller may free its buffer on return, so no rank leaves before all have copied.
    hub_.sync_.arrive_and_wait();
    return {};
  }
  Result<> Sum(std::span<uint64_t> values) override {
    return Combine(values, [](uint64_t a, uint64_t b) { return a + b; });
  }
  Result<> Max(std::span<uint64_t> values) override {
    return Combine(values, [](uint64_t a, uint64_t b) { return a > b ? a : b; });
  }
  Result<> Broadcast(std::vector<uint8_t>& bytes, int root) override {
    if (rank_ == root) hub_.broadcast_ = &bytes;
    hub_.sync_.arrive_and_wait();
    if (rank_ != root) bytes = *hub_.broadcast_;
    hub_.sync_.arrive_and_wait();
    return {};
  }

 private:
  Result<> Combine(std::span<uint64_t> values, uint64_t (*op)(uint64_t, uint64_t)) {
    // The copy lets this rank overwrite values with the result while others still read its input.
    // The spans must be equally long, as index i is read from every rank's copy.
    hub_.values_[size_t(rank_)].assign(values.begin(), values.end());
    hub_.sync_.arrive_and_wait();
    for (size_t i = 0; i < values.size(); ++i) {
      uint64_t v = hub_.values_[0][i];
      for (int r = 1; r < Ranks(); ++r) v = op(v, hub_.values_[size_t(r)][i]);
      values[i] = v;
    }
    hub_.sync_.arrive_and_wait();
    return {};
  }

  ThreadHub& hub_;
  int rank_;
};

// Runs body(exchange) on one thread for each rank and waits for them all.
inline void RunRanks(int ranks, const std::function<void(ShardExchange&)>& body) {
  ThreadHub hub(ranks);
  std::vector<std::thread> threads;
  for (int r = 0; r < ranks; ++r)
    threads.emplace_back([&hub, &body, r] {
      ThreadShardExchange exchange(hub, r);
      body(exchange);
    });
  for (std::thread& t : threads) t.join();
}

}  // namespace zandorim
