#include "file_descriptor.h"

#include <cerrno>
#include <unistd.h>

FileDescriptor::~FileDescriptor()
{
    Close();
}

int FileDescriptor::Close()
{
    if (fd_ < 0)
        return 0;
    // After a failed close the descriptor is gone all the same (Linux): never retry.
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
}
