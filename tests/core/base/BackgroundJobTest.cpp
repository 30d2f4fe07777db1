// The background job: jobs run one after another beside the caller, each seen done by Wait,
// and what a job throws comes out of Wait once.

#include "base/BackgroundJob.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zandorim {

namespace {

TEST(BackgroundJob, RunsTheJobsInTurnBesideTheCaller) {
  BackgroundJob job;
  std::vector<int> done;  // written by the jobs only, read after Wait
  std::thread::id ran;
  for (int i = 0; i < 200; ++i) {
    // Start waits for the job before: the jobs never overlap.
    job.Start([&done, &ran, i] {
      done.push_back(i);
      ran = std::this_thread::get_id();
    });
  }
  job.Wait();
  ASSERT_EQ(done.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(done[size_t(i)], i);
  EXPECT_NE(ran, std::this_thread::get_id());
}

TEST(BackgroundJob, WhatAJobThrowsComesOutOfWaitOnce) {
  BackgroundJob job;
  job.Start([] { throw std::runtime_error("first"); });
  EXPECT_THROW(job.Wait(), std::runtime_error);
  EXPECT_NO_THROW(job.Wait());
  job.Start([] { throw std::bad_alloc(); });
  job.WaitQuietly();  // dropped
  EXPECT_NO_THROW(job.Wait());
  int after = 0;
  job.Start([&after] { after = 1; });
  job.Wait();
  EXPECT_EQ(after, 1);
}

TEST(BackgroundJob, EndingWaitsForTheJobRunning) {
  int done = 0;
  {
    BackgroundJob job;
    job.Start([&done] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      done = 1;
    });
  }
  EXPECT_EQ(done, 1);
}

}  // namespace

}  // namespace zandorim
