/*
 * One mutex and one condition variable carry everything between the caller and the thread: Start
 * sets job_, Loop runs it outside the lock and then clears it, and Wait sleeps until it is clear.
 * The thread is started with the first job and lives until the destructor, which lets a job
 * already set finish before joining. An exception is kept in error_ until a wait takes it.
 */
#include "base/BackgroundJob.h"

#include <system_error>
#include <utility>

namespace zandorim {

BackgroundJob::~BackgroundJob() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void BackgroundJob::Start(std::function<void()> job) {
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !job_; });
    if (!tried_) {
      tried_ = true;
      try {
        thread_ = std::thread([this] { Loop(); });
      } catch (const std::system_error&) {
        // A system out of threads runs the jobs on the caller.
      }
    }
    if (thread_.joinable()) {
      job_ = std::move(job);
      lock.unlock();
      changed_.notify_all();
      return;
    }
  }
  Run(job);
}

void BackgroundJob::Run(const std::function<void()>& job) noexcept {
  try {
    job();
  } catch (...) {
    std::lock_guard lock(mutex_);
    if (!error_) error_ = std::current_exception();
  }
}

void BackgroundJob::Wait() {
  std::exception_ptr error;
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !job_; });
    error = std::exchange(error_, nullptr);
  }
  if (error) std::rethrow_exception(error);
}

void BackgroundJob::WaitQuietly() noexcept {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return !job_; });
  error_ = nullptr;
}

void BackgroundJob::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || job_; });
    if (!job_) return;  // stopping, with nothing left to run
    // A copy, not a move: job_ must stay set while the job runs, because Start and Wait take an
    // empty job_ to mean done.
    const std::function<void()> job = job_;
    lock.unlock();
    Run(job);
    lock.lock();
    job_ = nullptr;
    changed_.notify_all();
  }
}

}  // namespace zandorim
