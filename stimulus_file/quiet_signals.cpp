#include "quiet_signals.h"

#include <initializer_list>
#include <pthread.h>
#include <time.h>

QuietSignals::QuietSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGPIPE);
    sigaddset(&signals, SIGXFSZ);
    pthread_sigmask(SIG_BLOCK, &signals, &previousMask_);
    sigset_t pending;
    sigpending(&pending);
    sigemptyset(&quieted_);
    for (const int signal : {SIGPIPE, SIGXFSZ})
        if (!sigismember(&pending, signal) && !sigismember(&previousMask_, signal))
            sigaddset(&quieted_, signal);
}

QuietSignals::~QuietSignals()
{
    const timespec now{0, 0};
    sigset_t pending;
    sigpending(&pending);
    for (const int signal : {SIGPIPE, SIGXFSZ}) {
        if (sigismember(&quieted_, signal) && sigismember(&pending, signal)) {
            sigset_t one;
            sigemptyset(&one);
            sigaddset(&one, signal);
            sigtimedwait(&one, nullptr, &now);
        }
    }
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}
