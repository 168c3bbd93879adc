// The worker pool's contract: work runs exactly once, a waiter runs what no
// worker has begun, a dropped job never runs, and with one thread nothing is
// queued at all.
#include "engine/thread/VWorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

class WorkerPool : public testing::Test
{
protected:
    void TearDown() override { VWorkerPool::SetThreadCount(0); }
};

TEST_F(WorkerPool, EveryJobRunsOnceAndIsDoneWhenWaitedFor)
{
    VWorkerPool::SetThreadCount(4);
    constexpr int kJobs = 200;
    std::vector<int> runs(kJobs, 0);
    std::vector<VWorkerPool::JobPtr> jobs;
    for (int i = 0; i < kJobs; ++i)
        jobs.push_back(VWorkerPool::Submit([&runs, i] { ++runs[i]; }, i % 2 ? VWorkerPool::QueueFront : VWorkerPool::QueueBack));
    for (const VWorkerPool::JobPtr& job : jobs)
    {
        ASSERT_NE(job, nullptr);
        VWorkerPool::Wait(job);
    }
    for (int i = 0; i < kJobs; ++i)
        EXPECT_EQ(runs[i], 1) << "job " << i;
    VWorkerPool::Wait(jobs[0]);  // waiting again does not run it again
    EXPECT_EQ(runs[0], 1);
}

TEST_F(WorkerPool, AJobThatWaitsForAnotherNeverDeadlocks)
{
    VWorkerPool::SetThreadCount(2);  // one worker: the inner job is run by whoever waits
    std::atomic<int> inner{0};
    std::vector<VWorkerPool::JobPtr> outer;
    for (int i = 0; i < 20; ++i)
    {
        VWorkerPool::JobPtr first = VWorkerPool::Submit([&inner] { ++inner; });
        outer.push_back(VWorkerPool::Submit([first] { VWorkerPool::Wait(first); }));
    }
    for (const VWorkerPool::JobPtr& job : outer)
        VWorkerPool::Wait(job);
    EXPECT_EQ(inner.load(), 20);
}

TEST_F(WorkerPool, ADroppedJobNeverRunsAndItsWaitersReturn)
{
    VWorkerPool::SetThreadCount(2);
    std::atomic<bool> release{false};
    std::atomic<int> ran{0};
    // The one worker is kept busy, so the second job cannot have begun.
    VWorkerPool::JobPtr busy = VWorkerPool::Submit([&release] { while (!release) {} });
    VWorkerPool::JobPtr dropped = VWorkerPool::Submit([&ran] { ++ran; });
    VWorkerPool::Drop(dropped);
    VWorkerPool::Wait(dropped);
    release = true;
    VWorkerPool::Wait(busy);
    EXPECT_EQ(ran.load(), 0);
}

TEST_F(WorkerPool, OneThreadQueuesNothing)
{
    VWorkerPool::SetThreadCount(1);
    EXPECT_EQ(VWorkerPool::GetThreadCount(), 1);
    bool ran = false;
    EXPECT_EQ(VWorkerPool::Submit([&ran] { ran = true; }), nullptr);
    EXPECT_FALSE(ran);
    VWorkerPool::Wait(nullptr);  // harmless
    VWorkerPool::Drop(nullptr);
}

}  // namespace
