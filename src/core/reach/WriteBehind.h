#pragma once
// WriteBehind: a thread that writes whole buffers to a file descriptor, in the order they are
// handed over, while the caller fills the next ones.
//
//   WriteBehind behind(fd, 2);
//   buffer = behind.Hand(std::move(buffer), used);  // queued; an empty buffer comes back
//   ...
//   behind.Drain();  // every byte handed over has been written, or a write has failed
//
// The first write that fails stops the writing: the buffers queued behind it are dropped, as
// a synchronous writer would stop at its first error. Only the caller allocates; the thread
// only writes.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zandorim {

// The call that hands bytes to a file, with write's arguments and answer (errno set on -1).
// Empty: write itself; tests give one that finds the disk full at a point of their choosing.
using WriteCall = std::function<long(int fd, const void* bytes, size_t count)>;

// Writes the bytes whole (again after a signal); the bytes written go into written. Returns the
// errno of the write that failed (ENOSPC for one that wrote nothing), else 0.
int WriteWhole(int fd, const uint8_t* bytes, size_t count, uint64_t& written, const WriteCall& call = {});

// Reserves a file's blocks a stretch ahead of its writes (without changing its size), so that
// the writes find them allocated: a file system allocates a long stretch at once faster than
// page by page. A file system that cannot is written as before.
struct BlocksAhead {
  static constexpr uint64_t Stretch = uint64_t(16) << 20;
  uint64_t End = 0;  // reserved up to here
  void Before(int fd, uint64_t writeEnd);
};

class WriteBehind {
 public:
  // A buffer with its own count of prepared records (see GraphFileWriter::NextRecord).
  struct Buffer {
    std::vector<uint8_t> Bytes;
    size_t Prepared = 0;
  };

  // Writes to fd (not owned) from its offset `at` on; at most `depth` buffers wait at once, so
  // the caller waits when it fills them faster than the file takes them. Throws
  // std::system_error when no thread can be started.
  WriteBehind(int fd, uint64_t at, size_t depth, WriteCall call = {});
  ~WriteBehind();  // writes what is queued, then ends the thread
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;

  // Queues the first `used` bytes of the buffer and returns one to fill next: a written one
  // when one is free, else an empty one.
  Buffer Hand(Buffer buffer, size_t used);
  // Waits until the queue is written. Returns the bytes written since the last Drain and
  // puts the errno of the first failed write (0 when none) into error.
  uint64_t Drain(int& error);
  // Where the blocks reserved ahead of the writes end (UINT64_MAX: none can be). Asked once
  // drained.
  uint64_t ReservedEnd();

 private:
  struct Job {
    Buffer Filled;
    size_t Used;
  };
  void Loop();

  int fd_;
  WriteCall call_;
  uint64_t at_;  // where the next write goes
  BlocksAhead ahead_;
  size_t depth_;
  std::mutex mutex_;
  std::condition_variable work_, room_;
  std::deque<Job> queue_;
  std::vector<Buffer> free_;
  bool writing_ = false;  // the thread holds a job taken from the queue
  bool stopping_ = false;
  int error_ = 0;
  uint64_t written_ = 0;
  std::thread thread_;
};

}  // namespace zandorim
