/*
 * Splits the work between a handler, which only records the signal and posts a semaphore, and a
 * detached thread that wakes on it. That thread waits out the grace time and then ends the
 * process, unless the main thread has seen Received and done so first.
 */
#include "app/StopSignals.h"

#include <semaphore.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

namespace
{
const int kStopSignals[] = {SIGINT, SIGTERM};

std::atomic<bool> gInstalled{false};
std::atomic<int> gReceived{0};  // the first stop signal, 0 before
sem_t gWake;                    // posted by the first stop signal

void OnStopSignal(int signal)
{
    int none = 0;
    // Only the change from 0 succeeds, so a later signal neither replaces the first nor posts
    // again.
    if (gReceived.compare_exchange_strong(none, signal))
        sem_post(&gWake);
}

void EndStalledGame()
{
    while (sem_wait(&gWake) != 0 && errno == EINTR)
    {
    }
    usleep(StopSignals::kGraceMs * 1000);
    StopSignals::EndProcessBy(gReceived);
}
}  // namespace

void StopSignals::Install()
{
    if (gInstalled.exchange(true))
        return;
    // The semaphore must exist before the thread waits on it and before a handler can post to it.
    sem_init(&gWake, 0, 0);
    std::thread(EndStalledGame).detach();
    for (int signal : kStopSignals)
    {
        struct sigaction previous = {};
        sigaction(signal, nullptr, &previous);
        if (previous.sa_handler == SIG_IGN)
            continue;
        struct sigaction action = {};
        action.sa_handler = OnStopSignal;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

int StopSignals::Received()
{
    return gReceived;
}

void StopSignals::EndProcessBy(int signal)
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    // A blocked signal would stay pending after raise, so it is unblocked once the default action
    // is back.
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal);  // not reached: the default action of a stop signal ends the process
}
