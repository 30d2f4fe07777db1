#pragma once
// BackgroundJob: one thread beside the caller that runs the jobs it is given, one at a time, so
// that a step which must run in order overlaps the caller's next one.
//
//   BackgroundJob walk;
//   walk.Start([&] { ... });  // returns at once
//   ...                       // the caller's own work meanwhile
//   walk.Wait();              // the job is done; what it threw is thrown here
//
// Start waits for the job before, if it is still running. When no thread can be started, jobs
// run on the caller inside Start, and what they throw is still thrown by Wait.

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace zandorim {

class BackgroundJob {
 public:
  BackgroundJob() = default;
  ~BackgroundJob();  // waits for the job running, if any
  BackgroundJob(const BackgroundJob&) = delete;
  BackgroundJob& operator=(const BackgroundJob&) = delete;

  void Start(std::function<void()> job);
  // Waits for the job; rethrows what it threw (once).
  void Wait();
  // Waits for the job and drops what it threw: for a caller that is unwinding already.
  void WaitQuietly() noexcept;

 private:
  void Loop();
  void Run(const std::function<void()>& job) noexcept;  // keeps what it throws in error_

  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> job_;  // set while a job is to run or running
  bool stopping_ = false;
  bool tried_ = false;  // to start the thread
  std::exception_ptr error_;
  std::thread thread_;
};

}  // namespace zandorim
