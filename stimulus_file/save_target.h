#pragma once

#include "file_handle.h"

#include <filesystem>
#include <string>

// What a save's name leads to, looked up once, links followed to the end:
// the folder that holds the file, held open, the file's own name in it, and
// the file itself, open for writing. Every later step acts on these handles
// alone; a rename checks first that the name still leads to the file found.
// The look creates nothing.
class SaveTarget {
public:
    enum class Kind {
        Missing,     // nothing of that name: a new file
        RegularFile, // an earlier file to replace
        Device,      // a device or a pipe, written where it stands
    };

    // Looks `name` up (neither empty nor holding a NUL). Throws EFCreateError
    // for a name that leads to no file that this save may write, with the
    // system's reason, and ENameChanged when the name changed while it was
    // looked at.
    SaveTarget(const std::filesystem::path& name, const std::string& shownName);

    Kind What() const { return kind_; }
    // The folder that holds the file, or is to hold the new one.
    const FileHandle& Folder() const { return folder_; }
    // The file's name in Folder(); empty where its own folder is not known
    // (a file reached through the kernel's /proc/self/fd/N): it is then
    // written in place.
    const std::filesystem::path& Name() const { return name_; }
    // The file found, open for writing (not when Missing).
    FileHandle& File() { return file_; }
    // The folder lets no name go once made: append-only or immutable
    // (chattr +a, +i), where neither a rename over an earlier file nor the
    // removal of a temporary name would be allowed. Known from the look,
    // before anything is made; never on Windows.
    bool NamesStay() const { return namesStay_; }
    // Whether a new file could be renamed over the file found: not where
    // its own folder is unknown, where the folder's names stay, or where a
    // file is mounted on the name (POSIX: the file's mount is not the
    // folder's), which no rename can replace.
    bool Renamable() const { return !name_.empty() && !namesStay_ && !mounted_; }

private:
    FileHandle folder_;
    std::filesystem::path name_;
    FileHandle file_;
    Kind kind_ = Kind::Missing;
    bool namesStay_ = false;
    bool mounted_ = false;
};
