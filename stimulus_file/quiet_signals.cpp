/*
 * Blocks both signals for the calling thread, then on destruction removes those newly raised
 * before restoring the old mask, so it must be destroyed on the same thread.
 */
#include "quiet_signals.h"

#include <initializer_list>
#include <pthread.h>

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
    // Signals already pending or blocked beforehand are left out, so the destructor leaves them
    // alone.
    for (const int signal : {SIGPIPE, SIGXFSZ})
        if (!sigismember(&pending, signal) && !sigismember(&previousMask_, signal))
            sigaddset(&quieted_, signal);
}

QuietSignals::~QuietSignals()
{
    sigset_t pending;
    sigpending(&pending);
    for (const int signal : {SIGPIPE, SIGXFSZ}) {
        if (sigismember(&quieted_, signal) && sigismember(&pending, signal)) {
            sigset_t one;
            sigemptyset(&one);
            sigaddset(&one, signal);
            // Pending, so taken at once; sigwait is the POSIX call that macOS has too.
            int taken = 0;
            sigwait(&one, &taken);
        }
    }
    // Comes last: unblocked earlier, a signal still pending would be delivered.
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}
