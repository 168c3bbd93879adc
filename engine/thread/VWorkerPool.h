// The small pool of threads that decodes a load's files ahead of the main
// thread. Work is handed in as jobs; the main thread waits for a job's
// result where the sequential load would have done the work, and runs the
// job itself when no worker has begun it, so nothing waits on a busy pool.
// Jobs touch no GL, no sound device and no process-wide game object.
//
// The thread count is the cores, or what RAILUX_LOAD_THREADS says, or what
// SetThreadCount set last; with 1 nothing runs ahead and Submit refuses
// every job, so a load takes exactly the sequential path.
#pragma once

#include <functional>
#include <memory>

class VWorkerPool
{
public:
    class Job;
    using JobPtr = std::shared_ptr<Job>;

    // Threads a load may use, the main thread included: at least 1.
    static int GetThreadCount();
    // Sets the count (1 = sequential); 0 returns to the default. Main thread,
    // between loads.
    static void SetThreadCount(int count);

    // Where a job joins the queue.
    enum EPlace
    {
        QueueBack,   // after every job queued so far: work in the order it is asked for
        QueueFront,  // before them: work that a queued job found it needs, soon wanted
    };
    // Queues work for a worker; null (nothing queued) with one thread.
    static JobPtr Submit(std::function<void()> work, EPlace place = QueueBack);
    // True while the calling thread runs a job (a worker's, or one that Wait
    // runs on the waiting thread).
    static bool IsInJob();
    // Blocks until the job has run: runs it on the calling thread when no
    // worker has taken it yet. Harmless for a null or finished job.
    static void Wait(const JobPtr& job);
    // Makes sure the job no longer runs: one not begun yet never will (its
    // waiters return at once, its work's result is left unmade); one begun
    // is waited for. Harmless for a null or finished job.
    static void Drop(const JobPtr& job);
};
