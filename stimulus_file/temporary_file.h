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

    // Creates the file. Error() tells whether that failed. Where the
    // folder lets no name go (`namesStay`, an append-only folder), a file
    // under a name of its own could be neither renamed nor removed again:
    // none is made there, and the error is EPERM.
    TemporaryFile(const FileHandle& folder, const std::filesystem::path& target, Purpose purpose,
                  bool namesStay = false);
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    // The system's error of the creation; 0 when the file is open.
    SystemError Error() const { return error_; }
    FileHandle& File() { return file_; }
    // The file's own name in the folder; empty while it has none.
    const std::filesystem::path& Name() const { return name_; }

    // Gives the file the target's name: over the earlier file open as
    // `earlier`, which the name must still lead to, or, without one, only
    // where the name is still free (but for a moment's race on file systems
    // that can neither rename without replacing nor link: FAT through
    // FUSE). Throws ENameChanged when it is not so.
    // Then flushes the folder, so that the new name is on the disk too.
    // Returns 0, or the system's error where the link or the rename failed:
    // the target's name is then as it was, and Discard() removes the file.
    // (Windows lets go of `earlier` for the rename.)
    SystemError PutInPlace(FileHandle* earlier);

    // Removes the file's own name now, unless it took the target's: it was
    // made by this save, and is removed only while it still leads to this
    // file. Returns 0, or the system's error where it stays (Name() then
    // tells it).
    SystemError Discard();

private:
    const FileHandle& folder_;
    std::filesystem::path target_;
    std::filesystem::path name_; // empty while the file has none
    FileHandle file_;
    SystemError error_ = 0;
    bool placed_ = false;
    bool discarded_ = false;
};
