#include "shared_folder.h"

#include <unistd.h>

namespace {

// Sticky, and writable by its group or by everyone: the kernel's stricter
// reading (protected_regular at 2), since a group's shared drive is as open
// to its members as /tmp is to all.
bool IsShared(const struct stat& folder)
{
    return (folder.st_mode & S_ISVTX) && (folder.st_mode & (S_IWGRP | S_IWOTH));
}

bool IsTrusted(const struct stat& folder, const struct stat& entry)
{
    return entry.st_uid == ::geteuid() || entry.st_uid == folder.st_uid;
}

} // namespace

bool MayFollow(const struct stat& folder, const struct stat& link)
{
    return !IsShared(folder) || IsTrusted(folder, link);
}

bool MayWrite(const struct stat& folder, const struct stat& file)
{
    return !IsShared(folder) || (IsTrusted(folder, file) && file.st_nlink == 1);
}
