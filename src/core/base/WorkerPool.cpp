#include "base/WorkerPool.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace zandorim {

namespace {

// The pool whose task the current thread runs, if any: a Run from inside a task stays there.
thread_local const WorkerPool* insideTaskOf = nullptr;

// How long an idle thread looks out for the next run before it sleeps: a short busy wait
// that keeps its core, then a few yields that let another program have it. Yields are
// system calls: on a machine with more threads than cores, thousands of them per idle
// moment were most of the system time.
constexpr int PausesBeforeYield = 10000;
constexpr int YieldsBeforeSleep = 100;

struct InsideTask {
  const WorkerPool* previous;
  explicit InsideTask(const WorkerPool* pool) : previous(insideTaskOf) { insideTaskOf = pool; }
  ~InsideTask() { insideTaskOf = previous; }
};

}  // namespace

int DefaultThreads() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

WorkerPool::WorkerPool(int threads) : threads_(std::max(1, threads)) {}

void WorkerPool::StartWorkers() {
  started_ = true;
  shares_ = std::vector<Share>(size_t(threads_.load()));
  workers_.reserve(size_t(threads_.load() - 1));
  try {
    for (int i = 1; i < threads_; ++i) workers_.emplace_back([this, i] { WorkerLoop(size_t(i)); });
  } catch (const std::system_error&) {
    // A system out of threads or of room for their stacks runs the work on those it gave.
    threads_ = 1 + static_cast<int>(workers_.size());
    shares_ = std::vector<Share>(size_t(threads_.load()));
  }
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void WorkerPool::RunInline(size_t tasks, const std::function<void(size_t)>& body) {
  InsideTask inside(this);
  for (size_t task = 0; task < tasks; ++task) body(task);
}

void WorkerPool::Run(size_t tasks, const std::function<void(size_t)>& body) {
  if (threads_ == 1 || tasks <= 1 || insideTaskOf == this) {
    RunInline(tasks, body);
    return;
  }
  std::lock_guard turn(runMutex_);
  if (!started_) StartWorkers();
  {
    std::lock_guard lock(mutex_);
    body_ = &body;
    tasks_ = tasks;
    stopAt_ = tasks;
    for (Share& share : shares_) share.taken = 0;
    error_ = nullptr;
    ++run_;
  }
  wake_.notify_all();
  Work(0);
  // The last tasks of a run end close together: the caller looks out for them a little while
  // before it sleeps.
  for (int spin = 0; spin < PausesBeforeYield && busy_.load() != 0; ++spin) __builtin_ia32_pause();
  std::exception_ptr error;
  {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
    // Workers that wake late find no task of this run and none of the next one yet.
    body_ = nullptr;
    tasks_ = 0;
    error = std::exchange(error_, nullptr);
  }
  if (error) std::rethrow_exception(error);
}

void WorkerPool::Work(size_t self) {
  InsideTask inside(this);
  const size_t threads = shares_.size();
  for (size_t k = 0; k < threads; ++k) WorkShare((self + k) % threads);
}

void WorkerPool::WorkShare(size_t share) {
  // body_ and tasks_ change only between runs, while no thread is in here.
  const size_t threads = shares_.size();
  for (;;) {
    const size_t task = share + shares_[share].taken.fetch_add(1) * threads;
    if (task >= stopAt_.load()) return;
    try {
      (*body_)(task);
    } catch (...) {
      std::lock_guard lock(mutex_);
      if (!error_ || task < errorTask_) {
        error_ = std::current_exception();
        errorTask_ = task;
      }
      // No later task starts; earlier ones still do, so that the lowest task's failure is
      // the one thrown.
      if (task < stopAt_) stopAt_ = task;
    }
  }
}

void WorkerPool::WorkerLoop(size_t self) {
  unsigned long seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    // Runs often follow each other closely: a worker looks out for the next one a little
    // while before it sleeps.
    lock.unlock();
    const auto waiting = [&] { return run_.load() == seen && !stopping_.load(); };
    for (int spin = 0; spin < PausesBeforeYield && waiting(); ++spin) __builtin_ia32_pause();
    for (int spin = 0; spin < YieldsBeforeSleep && waiting(); ++spin) std::this_thread::yield();
    lock.lock();
    wake_.wait(lock, [&] { return stopping_ || run_ != seen; });
    if (stopping_) return;
    seen = run_;
    if (tasks_ == 0) continue;  // the run is over already
    ++busy_;
    lock.unlock();
    Work(self);
    lock.lock();
    if (--busy_ == 0) done_.notify_one();
  }
}

}  // namespace zandorim
