#pragma once
// MpiExchange: the ShardExchange of the ranks of an MPI run, on MPI's non-blocking collectives.
//
// Every call starts its collective and then tests it for completion, resting a little between
// tests, so that a rank waiting for a slow one leaves its core to the threads. The
// communicator returns its errors (MPI_ERRORS_RETURN) instead of ending the process, and a
// collective that has not completed within the time given fails too: that is how a rank that
// is gone is noticed where MPI itself only waits for it.
//
// Message layout of AllToAll: first one int a rank (the byte count bound for it,
// MPI_Ialltoall), then the bytes themselves, each rank's in one run (MPI_Ialltoallv), sent from
// and received into the callers' buffers.

#include <mpi.h>

#include "analysis/ShardExchange.h"

namespace zandorim {

class MpiExchange final : public ShardExchange {
 public:
  // The communicator must outlive the exchange; timeoutSeconds > 0.
  MpiExchange(MPI_Comm comm, double timeoutSeconds);

  int Rank() const override { return rank_; }
  int Ranks() const override { return ranks_; }
  Result<> AllToAll(std::span<const uint8_t> outgoing, std::span<const size_t> counts, std::vector<uint8_t>& incoming,
                    size_t padding) override;
  Result<> Sum(std::span<uint64_t> values) override;
  Result<> Max(std::span<uint64_t> values) override;
  Result<> Broadcast(std::vector<uint8_t>& bytes, int root) override;

  // Whether a call failed: the run cannot go on, and the process must not wait for the
  // others at its end either.
  bool Broken() const { return broken_; }

 private:
  Result<> Reduce(std::span<uint64_t> values, MPI_Op op);
  // Starting a collective returned code; then waits for the request.
  Result<> Complete(int code, MPI_Request& request, const char* what);

  MPI_Comm comm_;
  double timeoutSeconds_;
  int rank_ = 0, ranks_ = 1;
  bool broken_ = false;
  std::vector<int> sendCounts_, receiveCounts_, sendOffsets_, receiveOffsets_;
};

}  // namespace zandorim
