/*
 * Passes filled buffers through a queue to one thread that writes them in order, and brings them
 * back through a free list to be filled again. One mutex guards the queue, the free list, the byte
 * count and the first error; work_ wakes the thread, room_ a caller waiting in Hand or Drain. The
 * thread moves at_ and ahead_ without the lock, so ReservedEnd gives a settled answer only after
 * Drain.
 */
#include "reach/WriteBehind.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace zandorim {

int WriteWhole(int fd, const uint8_t* bytes, size_t count, uint64_t& written, const WriteCall& call) {
  for (size_t done = 0; done < count;) {
    const ssize_t n = call ? ssize_t(call(fd, bytes + done, count - done)) : ::write(fd, bytes + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    done += size_t(n);
    written += uint64_t(n);
  }
  return 0;
}

void BlocksAhead::Before(int fd, uint64_t writeEnd) {
  if (writeEnd <= End) return;
  const uint64_t end = writeEnd + Stretch;
  // Only a hint: a failure (no such support, no room) leaves the write to say what it can.
  if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, off_t(End), off_t(end - End)) == 0) {
    End = end;
  } else {
    // With this end every later write returns at the first test.
    End = UINT64_MAX;  // not tried again
  }
}

WriteBehind::WriteBehind(int fd, uint64_t at, size_t depth, WriteCall call)
    : fd_(fd), call_(std::move(call)), at_(at), ahead_{at}, depth_(depth < 1 ? 1 : depth) {
  thread_ = std::thread([this] { Loop(); });
}

WriteBehind::~WriteBehind() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_.notify_one();
  thread_.join();
}

WriteBehind::Buffer WriteBehind::Hand(Buffer buffer, size_t used) {
  std::unique_lock lock(mutex_);
  room_.wait(lock, [&] { return queue_.size() < depth_; });
  queue_.push_back({std::move(buffer), used});
  work_.notify_one();
  if (free_.empty()) return {};
  Buffer next = std::move(free_.back());
  free_.pop_back();
  return next;
}

uint64_t WriteBehind::Drain(int& error) {
  std::unique_lock lock(mutex_);
  room_.wait(lock, [&] { return queue_.empty() && !writing_; });
  error = error_;
  return std::exchange(written_, 0);
}

uint64_t WriteBehind::ReservedEnd() {
  std::lock_guard lock(mutex_);
  return ahead_.End;
}

void WriteBehind::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and everything is written
    Job job = std::move(queue_.front());
    queue_.pop_front();
    // Set before the lock is released: the queue may now be empty while its last buffer is still
    // being written, and Drain has to wait for that.
    writing_ = true;
    // After a failure the later jobs still pass through here unwritten, so that their buffers come
    // back and the waiting caller is woken.
    const bool failed = error_ != 0;
    lock.unlock();
    uint64_t done = 0;
    int error = 0;
    if (!failed) {
      ahead_.Before(fd_, at_ + job.Used);
      error = WriteWhole(fd_, job.Filled.Bytes.data(), job.Used, done, call_);
    }
    at_ += done;
    lock.lock();
    written_ += done;
    if (error_ == 0) error_ = error;
    free_.push_back(std::move(job.Filled));
    writing_ = false;
    room_.notify_all();
  }
}

}  // namespace zandorim
