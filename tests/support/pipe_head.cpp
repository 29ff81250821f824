/*
 * Runs a blocking read loop on a worker thread; joining that thread makes the byte count final for
 * the caller.
 */
#include "pipe_head.h"

#include <cerrno>
#include <unistd.h>
#include <vector>

// read_ is declared before thread_, so it is already zero when the thread starts.
PipeHead::PipeHead(int reader, std::size_t count)
    : thread_([this, reader, count] {
          std::vector<char> start(count);
          while (read_ < count) {
              const ssize_t got = ::read(reader, start.data() + read_, count - read_);
              if (got < 0 && errno == EINTR)
                  continue;
              if (got <= 0)
                  break;
              read_ += static_cast<std::size_t>(got);
          }
          ::close(reader);
      })
{
}

PipeHead::~PipeHead()
{
    Wait();
}

std::size_t PipeHead::Wait()
{
    if (thread_.joinable())
        thread_.join();
    return read_;
}
