/*
 * Moves byte messages, sums, maxima and broadcasts between the ranks by starting a non-blocking
 * collective and polling it to its end. Each operation hands the start's return code and its
 * request to Complete, the one place that waits, gives up after the timeout and marks the exchange
 * broken. AllToAll and Broadcast run two collectives in a fixed order, since a receiver must know
 * the sizes before it can make room for the bytes. MPI matches collectives by their order on the
 * communicator, so the ranks must make the same calls in the same order.
 */
#include "MpiExchange.h"

#include <time.h>

#include <chrono>
#include <climits>
#include <string>

namespace zandorim {

namespace {

std::string ErrorText(int code) {
  char text[MPI_MAX_ERROR_STRING];
  int length = 0;
  if (MPI_Error_string(code, text, &length) != MPI_SUCCESS) return "MPI error " + std::to_string(code);
  return std::string(text, size_t(length));
}

}  // namespace

MpiExchange::MpiExchange(MPI_Comm comm, double timeoutSeconds) : comm_(comm), timeoutSeconds_(timeoutSeconds) {
  MPI_Comm_set_errhandler(comm_, MPI_ERRORS_RETURN);
  MPI_Comm_rank(comm_, &rank_);
  MPI_Comm_size(comm_, &ranks_);
}

// Callers start the collective inside the argument list. The request is taken by reference, so the
// handle tested here is the one that call wrote, whichever argument is evaluated first.
Result<> MpiExchange::Complete(int code, MPI_Request& request, const char* what) {
  if (code != MPI_SUCCESS) {
    broken_ = true;
    return Failed(ResultCode::Stopped, std::string(what) + " failed on rank " + std::to_string(rank_) + ": " +
                                           ErrorText(code));
  }
  const auto start = std::chrono::steady_clock::now();
  for (unsigned tests = 0;; ++tests) {
    int done = 0;
    code = MPI_Test(&request, &done, MPI_STATUS_IGNORE);
    if (code != MPI_SUCCESS) {
      broken_ = true;
      return Failed(ResultCode::Stopped, std::string(what) + " failed on rank " + std::to_string(rank_) + ": " +
                                             ErrorText(code));
    }
    if (done) return {};
    // A few hundred quick tests for the collectives that end at once, then rests of 50 µs.
    if (tests < 256) continue;
    // The clock is read only after the quick tests, and each collective gets the full timeout
    // anew.
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > timeoutSeconds_) {
      broken_ = true;
      return Failed(ResultCode::Stopped, "rank " + std::to_string(rank_) + " had no answer from the other ranks for " +
                                             std::to_string(int(timeoutSeconds_)) + " s (" + what +
                                             "): a rank is gone or stuck");
    }
    const timespec rest{0, 50'000};
    nanosleep(&rest, nullptr);
  }
}

// Bytes for rank r follow those for rank r - 1 in outgoing. With counts {3, 0, 5} the send offsets
// become 0, 3, 3 and the total 8, which must be the size of outgoing.
Result<> MpiExchange::AllToAll(std::span<const uint8_t> outgoing, std::span<const size_t> counts,
                               std::vector<uint8_t>& incoming, size_t padding) {
  const auto ranks = size_t(ranks_);
  sendCounts_.assign(ranks, 0);
  receiveCounts_.assign(ranks, 0);
  sendOffsets_.assign(ranks, 0);
  receiveOffsets_.assign(ranks, 0);
  size_t total = 0;
  for (size_t r = 0; r < ranks; ++r) {
    sendOffsets_[r] = int(total);
    sendCounts_[r] = int(counts[r]);
    total += counts[r];
  }
  if (total > size_t(INT_MAX) || total != outgoing.size()) return Failed(ResultCode::Limit, "a round's message passes 2 GB");
  MPI_Request request;
  if (Result<> counted = Complete(MPI_Ialltoall(sendCounts_.data(), 1, MPI_INT, receiveCounts_.data(), 1, MPI_INT,
                                                comm_, &request),
                                  request, "the exchange of the successors' counts");
      !counted)
    return counted;
  // The received runs are laid end to end in rank order, whatever order they arrive in.
  size_t received = 0;
  for (size_t r = 0; r < ranks; ++r) {
    receiveOffsets_[r] = int(received);
    received += size_t(receiveCounts_[r]);
  }
  if (received > size_t(INT_MAX)) return Failed(ResultCode::Limit, "a round's message passes 2 GB");
  // The padding is made (and zeroed) first, so that dropping it again keeps the room.
  incoming.resize(received + padding);
  if (Result<> sent = Complete(MPI_Ialltoallv(outgoing.data(), sendCounts_.data(), sendOffsets_.data(), MPI_BYTE,
                                              incoming.data(), receiveCounts_.data(), receiveOffsets_.data(), MPI_BYTE,
                                              comm_, &request),
                               request, "the exchange of the successors");
      !sent)
    return sent;
  incoming.resize(received);
  return {};
}

// With MPI_IN_PLACE each rank's values are both its contribution and the place of the result, so
// the inputs are overwritten.
Result<> MpiExchange::Reduce(std::span<uint64_t> values, MPI_Op op) {
  MPI_Request request;
  return Complete(MPI_Iallreduce(MPI_IN_PLACE, values.data(), int(values.size()), MPI_UINT64_T, op, comm_, &request),
                  request, "the sum over the ranks");
}

Result<> MpiExchange::Sum(std::span<uint64_t> values) { return Reduce(values, MPI_SUM); }
Result<> MpiExchange::Max(std::span<uint64_t> values) { return Reduce(values, MPI_MAX); }

Result<> MpiExchange::Broadcast(std::vector<uint8_t>& bytes, int root) {
  uint64_t size = bytes.size();
  MPI_Request request;
  if (Result<> sized = Complete(MPI_Ibcast(&size, 1, MPI_UINT64_T, root, comm_, &request), request, "a broadcast");
      !sized)
    return sized;
  // By now size is the root's on every rank, so this changes nothing at the root and makes room
  // elsewhere.
  bytes.resize(size);
  if (size == 0) return {};
  return Complete(MPI_Ibcast(bytes.data(), int(size), MPI_BYTE, root, comm_, &request), request, "a broadcast");
}

}  // namespace zandorim
