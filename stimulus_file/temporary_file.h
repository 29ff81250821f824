#pragma once

#include "file_handle.h"
#include "system_errors.h"

#include <filesystem>

// A new file in a folder, for the picture that is to take the name `target`
// there. Until it is complete it has no name where the system allows
// (Linux's O_TMPFILE on most file systems; on Windows a file deleted when
// closed), so that a killed save leaves nothing; elsewhere a hidden name of
// its own (temporary_names.h), removed again on any failure. What a killed
// save left under such a name stays: no program can prove that a file it
// finds is its own (rsync's and editors' files look alike), so the writer
// deletes no name that this very save did not make.
class TemporaryFile {
public:
    enum class Purpose {
        NewFile,     // a file of a new name, made as any new file
        Replacement, // for an earlier file: nobody else may open it until it takes that file's facts
    };

    // Creates the file. Error() tells whether that failed.
    TemporaryFile(const FileHandle& folder, const std::filesystem::path& target, Purpose purpose);
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    // The system's error of the creation; 0 when the file is open.
    SystemError Error() const { return error_; }
    FileHandle& File() { return file_; }

    // Gives the file the target's name: over the earlier file open as
    // `earlier`, which the name must still lead to, or, without one, only
    // where the name is still free. Throws ENameChanged when it is not so.
    // Then flushes the folder, so that the new name is on the disk too.
    // Returns 0, or the system's error where it would not rename (a file
    // mounted on the name); `earlier` is then open as before.
    SystemError PutInPlace(FileHandle* earlier);

private:
    const FileHandle& folder_;
    std::filesystem::path target_;
    std::filesystem::path name_; // empty while the file has none
    FileHandle file_;
    SystemError error_ = 0;
    bool placed_ = false;
};
