#pragma once

#include "file_descriptor.h"

#include <string>
#include <sys/types.h>

// A new file beside `target`, in the same folder, under an unused name that
// fits the folder's limit on name length whatever the length of the target's
// name. It is removed again unless it is put in place of the target.
class TemporaryFile {
public:
    // Creates the file with `mode` (less the umask). Error() tells whether
    // that failed.
    TemporaryFile(const std::string& target, mode_t mode);
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    // The error number of the creation, 0 when the file is open.
    int Error() const { return error_; }
    int Fd() const { return fd_.Get(); }
    // Closes the file; returns 0 or the error number.
    int Close() { return fd_.Close(); }
    // Renames the file over the target; returns 0 or the error number, the
    // file then staying where it was (and removed at the end).
    int PutInPlace();

private:
    std::string target_;
    std::string name_;
    FileDescriptor fd_{-1};
    int error_ = 0;
    bool placed_ = false;
};
