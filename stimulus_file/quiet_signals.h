#pragma once

#include <csignal>

// Keeps the signals that a write can raise, SIGPIPE (a pipe whose reader has
// gone) and SIGXFSZ (a file size limit), from ending the program while this
// object lives, for the calling thread only: the failed write reports the same
// fault as an error. Such a signal raised meanwhile is discarded; one already
// pending before is left for the program.
class QuietSignals {
public:
    QuietSignals();
    QuietSignals(const QuietSignals&) = delete;
    QuietSignals& operator=(const QuietSignals&) = delete;
    ~QuietSignals();

private:
    sigset_t quieted_;
    sigset_t previousMask_;
};
