// The worker pool: every task once, the caller's thread and order with one thread, the
// failure of a task on the caller, and a pool that stays usable run after run.

#include "base/WorkerPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zandorim {

namespace {

class WorkerPoolTest : public testing::TestWithParam<int> {};

TEST_P(WorkerPoolTest, RunsEveryTaskOnceRunAfterRun) {
  WorkerPool pool(GetParam());
  EXPECT_EQ(pool.Threads(), GetParam());
  // Runs of every size, many times, so that workers waking late meet the next run.
  for (const size_t tasks : {0u, 1u, 2u, 7u, 1000u}) {
    for (int round = 0; round < 50; ++round) {
      std::vector<int> hits(tasks, 0);  // each task writes its own element only
      std::atomic<size_t> sum = 0;
      pool.Run(tasks, [&](size_t task) {
        ++hits[task];
        sum += task;
      });
      EXPECT_EQ(sum.load(), tasks > 0 ? tasks * (tasks - 1) / 2 : 0);
      for (size_t t = 0; t < tasks; ++t) ASSERT_EQ(hits[t], 1) << "task " << t << " of " << tasks;
    }
  }
}

TEST_P(WorkerPoolTest, ThrowsTheFailureOfATaskOnTheCaller) {
  WorkerPool pool(GetParam());
  for (int round = 0; round < 20; ++round) {
    std::atomic<int> ran = 0;
    EXPECT_THROW(pool.Run(100,
                          [&](size_t task) {
                            ++ran;
                            if (task == 10) throw std::runtime_error("task 10");
                          }),
                 std::runtime_error);
    EXPECT_GE(ran.load(), 1);
    // The pool goes on as before.
    std::atomic<int> after = 0;
    pool.Run(100, [&](size_t) { ++after; });
    EXPECT_EQ(after.load(), 100);
  }
  // Of several failures, the lowest task's is the one thrown.
  try {
    pool.Run(4, [](size_t task) { throw static_cast<int>(task); });
    ADD_FAILURE() << "nothing was thrown";
  } catch (int task) {
    EXPECT_EQ(task, 0);
  }
}

TEST_P(WorkerPoolTest, ARunInsideATaskRunsThereInOrder) {
  WorkerPool pool(GetParam());
  std::vector<std::vector<size_t>> inner(8);
  pool.Run(8, [&](size_t task) {
    pool.Run(5, [&](size_t step) { inner[task].push_back(step); });
  });
  for (const std::vector<size_t>& steps : inner) EXPECT_EQ(steps, (std::vector<size_t>{0, 1, 2, 3, 4}));
}

TEST_P(WorkerPoolTest, RunsFromSeveralThreadsTakeTurns) {
  WorkerPool pool(GetParam());
  std::atomic<int> total = 0;
  std::vector<std::thread> callers;
  for (int c = 0; c < 3; ++c) {
    callers.emplace_back([&] {
      for (int round = 0; round < 20; ++round) pool.Run(50, [&](size_t) { ++total; });
    });
  }
  for (std::thread& caller : callers) caller.join();
  EXPECT_EQ(total.load(), 3 * 20 * 50);
}

INSTANTIATE_TEST_SUITE_P(Threads, WorkerPoolTest, testing::Values(1, 2, 3, 8));

TEST(WorkerPool, OneThreadRunsInOrderOnTheCaller) {
  WorkerPool pool(1);
  const std::thread::id caller = std::this_thread::get_id();
  std::vector<size_t> order;
  pool.Run(6, [&](size_t task) {
    EXPECT_EQ(std::this_thread::get_id(), caller);
    order.push_back(task);
  });
  EXPECT_EQ(order, (std::vector<size_t>{0, 1, 2, 3, 4, 5}));
  // A failure stops the run where it happens.
  order.clear();
  EXPECT_THROW(pool.Run(6,
                        [&](size_t task) {
                          order.push_back(task);
                          if (task == 2) throw std::runtime_error("stop");
                        }),
               std::runtime_error);
  EXPECT_EQ(order, (std::vector<size_t>{0, 1, 2}));
}

TEST(WorkerPool, SeveralThreadsShareTheWork) {
  WorkerPool pool(4);
  // Each task waits until a second one has started, which only another thread can do.
  std::atomic<int> started = 0;
  pool.Run(2, [&](size_t) {
    ++started;
    while (started.load() < 2) std::this_thread::yield();
  });
  EXPECT_EQ(started.load(), 2);
}

TEST(WorkerPool, DefaultThreadsAreTheMachinesCores) {
  EXPECT_EQ(DefaultThreads(), std::max(1, static_cast<int>(std::thread::hardware_concurrency())));
  EXPECT_EQ(WorkerPool(0).Threads(), 1);
}

}  // namespace

}  // namespace zandorim
