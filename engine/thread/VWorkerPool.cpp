#include "engine/thread/VWorkerPool.h"

#include <SDL_audio.h>
#include <SDL_cpuinfo.h>
#include <SDL_thread.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

thread_local int t_jobDepth = 0;  // jobs running on this thread, nested by Wait

}  // namespace

class VWorkerPool::Job
{
public:
    explicit Job(std::function<void()> job) : work(std::move(job)) {}

    // Runs the work (or with run false only discards it) unless another
    // thread has claimed it; false then.
    bool TryRun(bool run = true)
    {
        bool expected = false;
        if (!claimed.compare_exchange_strong(expected, true))
            return false;
        if (run)
        {
            ++t_jobDepth;
            work();
            --t_jobDepth;
        }
        work = nullptr;  // what it captured goes on this thread, before anyone sees the job done
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        finished.notify_all();
        return true;
    }

    void WaitDone()
    {
        std::unique_lock<std::mutex> lock(mutex);
        finished.wait(lock, [this] { return done; });
    }

private:
    std::function<void()> work;       // cleared once run
    std::atomic<bool> claimed{false}; // a thread has begun it
    std::mutex mutex;                 // guards done
    std::condition_variable finished; // signalled when done
    bool done = false;                // the work has returned
};

namespace {

// Threads beyond this gain nothing for a load and cost memory.
constexpr int kMaxThreads = 64;

// SDL works out the CPU's features on first use, and from them its sample
// converters, in plain globals. A thread that reads them while another is
// still filling them in keeps the wrong answer for good: on x86-64 no
// converter is chosen then, and no sound of that process decodes. So both
// are settled on the thread that starts the workers, before any exists.
void SettleSdlFirstUse()
{
    static const bool settled = [] {
        SDL_HasSSE2();
        SDL_AudioCVT cvt;
        SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, 22050, AUDIO_F32SYS, 1, 22050);
        return true;
    }();
    (void)settled;
}

int DefaultThreadCount()
{
    if (const char* text = std::getenv("RAILUX_LOAD_THREADS"))
    {
        const int count = std::atoi(text);
        if (count >= 1)
            return count < kMaxThreads ? count : kMaxThreads;
    }
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return cores < 1 ? 1 : (cores < kMaxThreads ? cores : kMaxThreads);
}

class Workers
{
public:
    ~Workers() { Resize(0); }

    // Makes the workers for count threads: count - 1, since the main thread
    // works too while it waits.
    void Resize(int count)
    {
        const std::size_t wanted = count > 1 ? static_cast<std::size_t>(count - 1) : 0;
        if (wanted == threads.size())
            return;
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        for (std::thread& thread : threads)
            thread.join();
        threads.clear();
        stopping = false;
        if (wanted > 0)
            SettleSdlFirstUse();
        for (std::size_t i = 0; i < wanted; ++i)
            threads.emplace_back([this] { Serve(); });
    }

    void Push(VWorkerPool::JobPtr job, VWorkerPool::EPlace place)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (place == VWorkerPool::QueueFront)
                queue.push_front(std::move(job));
            else
                queue.push_back(std::move(job));
        }
        wake.notify_one();
    }

private:
    void Serve()
    {
        for (;;)
        {
            VWorkerPool::JobPtr job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [this] { return stopping || !queue.empty(); });
                if (queue.empty())
                {
                    // What SDL keeps per thread (an error text) would outlive the thread.
                    SDL_TLSCleanup();
                    return;  // stopping, and nothing left: queued jobs are run first
                }
                job = std::move(queue.front());
                queue.pop_front();
            }
            job->TryRun();
        }
    }

    std::vector<std::thread> threads;         // the workers
    std::mutex mutex;                         // guards queue and stopping
    std::condition_variable wake;             // a job was queued, or stop
    std::deque<VWorkerPool::JobPtr> queue;    // jobs in the order they are to run
    bool stopping = false;                    // the workers end once the queue is empty
};

int g_threadCount = 0;  // 0 until first asked: then the default

Workers& ThePool()
{
    static Workers workers;
    return workers;
}

}  // namespace

int VWorkerPool::GetThreadCount()
{
    if (g_threadCount == 0)
        g_threadCount = DefaultThreadCount();
    return g_threadCount;
}

void VWorkerPool::SetThreadCount(int count)
{
    g_threadCount = count > 0 ? (count < kMaxThreads ? count : kMaxThreads) : DefaultThreadCount();
}

VWorkerPool::JobPtr VWorkerPool::Submit(std::function<void()> work, EPlace place)
{
    const int count = GetThreadCount();
    if (count <= 1 || !work)
        return nullptr;
    ThePool().Resize(count);
    auto job = std::make_shared<Job>(std::move(work));
    ThePool().Push(job, place);
    return job;
}

bool VWorkerPool::IsInJob() { return t_jobDepth > 0; }

void VWorkerPool::Wait(const JobPtr& job)
{
    if (job && !job->TryRun())
        job->WaitDone();
}

void VWorkerPool::Drop(const JobPtr& job)
{
    if (job && !job->TryRun(false))
        job->WaitDone();
}
