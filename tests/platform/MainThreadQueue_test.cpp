/*
 * Checks that a queue filled from several threads runs each posted call once, and that a call
 * posted during a delivery waits for the next one.
 */
#include "platform/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace murk {
namespace {

TEST(MainThreadQueue, DeliversWhatWorkerThreadsPostExactlyOnce) {
  MainThreadQueue queue;
  constexpr int kThreads = 4;
  constexpr int kPostsEach = 2000;
  std::vector<int> arrivals(kThreads * kPostsEach, 0);
  std::atomic<int> finished{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      // Ids run from 0 to 7999, one for each post, so a lost or doubled call shows as a count
      // other than 1.
      for (int i = 0; i < kPostsEach; ++i) queue.Post([&, id = t * kPostsEach + i] { ++arrivals[id]; });
      ++finished;
    });
  }
  while (finished < kThreads) queue.Deliver();
  for (auto& worker : workers) worker.join();
  // Takes what was posted after the loop's last Deliver but before it saw the last thread finish.
  queue.Deliver();
  EXPECT_TRUE(queue.empty());
  for (int count : arrivals) ASSERT_EQ(count, 1);
}

TEST(MainThreadQueue, WhatADeliveryPostsWaitsForTheNextFrame) {
  MainThreadQueue queue;
  int second = 0;
  queue.Post([&] { queue.Post([&] { ++second; }); });
  queue.Deliver();
  EXPECT_EQ(second, 0);
  EXPECT_FALSE(queue.empty());
  queue.Deliver();
  EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace murk
