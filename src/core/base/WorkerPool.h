#pragma once
// WorkerPool: the engine's one pool of threads, for work that splits into independent tasks.
//
//   WorkerPool pool(DefaultThreads());
//   pool.Run(shards, [&](size_t shard) { ... });  // returns when every shard is done
//
// A pool of 1 thread runs every task on the caller's thread, in order, so that a build with
// one thread does exactly what a build without a pool does. With more, the caller works
// beside threads - 1 workers that start at the first run with work for them and live as
// long as the pool. Thread k (the caller is 0) takes tasks k, k + threads, k + 2 threads, ...
// in turn, then helps the others with theirs: from run to run a task of the same index runs
// on the same thread, where the memory it wrote the run before is at hand, unless that thread
// is late. An exception thrown by a task stops the handing out of later tasks and is thrown
// again on the caller, once the tasks already started have ended (the one of the lowest
// task, when several threw). A task that calls Run again on its pool runs
// the inner tasks itself, in order. Runs from several threads at once take turns.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zandorim {

// The machine's cores, at least 1.
int DefaultThreads();

class WorkerPool {
 public:
  // threads >= 1 (less counts as 1); fewer when the system cannot start as many.
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The threads runs use; fewer than asked for once the system could not start them all.
  int Threads() const { return threads_; }

  // Runs body(0) .. body(tasks - 1) over the threads and returns when all are done.
  void Run(size_t tasks, const std::function<void(size_t task)>& body);

 private:
  void StartWorkers();
  void WorkerLoop(size_t self);
  // Takes tasks of the current run until none is left: its own share first, then the others'.
  void Work(size_t self);
  // Runs the tasks of a share until it is taken or the run stops.
  void WorkShare(size_t share);
  void RunInline(size_t tasks, const std::function<void(size_t task)>& body);

  std::atomic<int> threads_;
  std::vector<std::thread> workers_;
  std::mutex runMutex_;  // one Run at a time; guards started_ and workers_
  bool started_ = false;

  std::mutex mutex_;  // guards the fields below but next_
  std::condition_variable wake_, done_;
  const std::function<void(size_t)>* body_ = nullptr;
  size_t tasks_ = 0;
  // Of each thread's share of the run, the tasks taken, on a cache line of its own.
  struct alignas(64) Share {
    std::atomic<size_t> taken = 0;
  };
  std::vector<Share> shares_;
  std::atomic<size_t> stopAt_ = 0;  // no task from this one on starts
  std::atomic<size_t> busy_ = 0;  // workers inside the current run
  std::atomic<unsigned long> run_ = 0;  // counts runs, so that a worker joins each one once
  std::atomic<bool> stopping_ = false;
  std::exception_ptr error_;
  size_t errorTask_ = 0;
};

}  // namespace zandorim
