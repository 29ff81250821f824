#pragma once

#include "file_handle.h"

#include <sys/stat.h>

// The identity of a file that stat() described (POSIX).
inline FileIdentity IdentityOf(const struct stat& status)
{
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}
