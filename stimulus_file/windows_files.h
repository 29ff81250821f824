#pragma once

// What the Windows bodies share: opening a file while another program
// holds it, and the name by which the system knows an open file.

#include "file_handle.h"
#include "system_errors.h"

#include <filesystem>

// An open that failed keeps its error.
struct Opened {
    FileHandle handle;
    SystemError error = 0;
};

// CreateFileW, tried again for up to 2 s while another program holds the
// file (a sharing violation), as a save of the same file at the same time
// does for a moment.
Opened OpenRetrying(const std::filesystem::path& path, unsigned long access, unsigned long share,
                    unsigned long disposition, unsigned long flags);

// The whole path of an open file or folder, links resolved, in the form
// that every call takes however long it is ("\\?\C:\..."); 0 or the
// system's error where it cannot be learnt.
SystemError FinalPathOf(const FileHandle& handle, std::filesystem::path& path);

// The identity of the file that `path` names itself, a link not followed;
// nothing where there is none.
bool IdentityAt(const std::filesystem::path& path, FileIdentity& identity);
