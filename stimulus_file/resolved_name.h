#pragma once

#include "file_handle.h"

#include <optional>
#include <string>
#include <sys/stat.h>

// Where a name leads on POSIX, every link on the way followed by the writer
// itself, as systemd's chase() does in its safe mode: each name is opened on
// its own without following it (O_PATH | O_NOFOLLOW), and a link's text is
// read from that very link and walked in turn, one name at a time, from the
// folder that holds the link (or from the root). So the rules of shared
// folders (shared_folder.h) judge every link met, however it was reached,
// for files and folders alike, and the kernel never follows a text that
// nobody checked; with the kernel's fs.protected_symlinks at 1 it would
// refuse the same links, but the writer keeps the rule whatever the
// settings. At most 40 links, as the kernel.
//
// The one exception: the kernel's own links in /proc (/dev/stdout leads to
// /proc/self/fd/1, whose text "pipe:[…]" names nothing). No user can plant
// them, and only the kernel can follow them, straight to the file.
struct ResolvedName {
    // The folder that holds the last name.
    FileHandle folder;
    // The last name in it; empty where the name names a folder ("a/", "..").
    std::string name;
    // What the name is, not followed; nothing where it is free.
    std::optional<struct stat> entry;
    // The name is a link of /proc, which the kernel alone follows.
    bool kernelsLink = false;
};

// Resolves `path` (neither empty nor holding a NUL; relative to the current
// folder unless absolute). Throws EFCreateError with the system's reason
// where the way is barred (a missing or refused folder, a link that the
// rules of shared folders do not allow, too many links), and ENameChanged
// where a folder or link changed while it was looked at.
ResolvedName Resolve(const std::string& path, const std::string& shownName);
