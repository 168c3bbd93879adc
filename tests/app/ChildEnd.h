// Waiting for a child process that must end by itself (after a signal, say),
// with a guard against one that never does. Nothing is timed: the guard is
// far beyond any end the tests wait for.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

constexpr int kChildHangGuardMs = 30000;  // a child still running then is taken as hung

// True with the child's waitpid status once it ended; false when it was
// still running after the guard, and it is then killed and reaped.
inline bool WaitForChildEnd(pid_t child, int& status, int guardMs = kChildHangGuardMs)
{
    constexpr int kPollMs = 10;
    for (int waited = 0; waited < guardMs; waited += kPollMs)
    {
        if (waitpid(child, &status, WNOHANG) == child)
            return true;
        usleep(kPollMs * 1000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return false;
}
