#pragma once

#include <cstddef>
#include <thread>

// What `head -c COUNT` does at the reading end of a pipe, on a thread of its
// own: reads the first `count` bytes (fewer if the pipe ends first), then
// closes `reader` and goes, so that the writer at the other end finds no
// reader left. POSIX only.
class PipeHead {
public:
    PipeHead(int reader, std::size_t count);
    PipeHead(const PipeHead&) = delete;
    PipeHead& operator=(const PipeHead&) = delete;
    ~PipeHead();

    // Waits until the reader is closed; returns how many bytes it read.
    std::size_t Wait();

private:
    std::size_t read_ = 0;
    std::thread thread_;
};
