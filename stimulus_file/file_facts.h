#pragma once

#include "file_handle.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What a save keeps of an existing file, as the system describes it. A new
// file takes the earlier one's place only where it shows exactly the same.
struct FileFacts {
    std::uint64_t links = 1; // names of the file (hard links)
    // POSIX: user and group ids and the whole mode (set-ID and sticky bits
    // too). Windows: no ids, and the file's attributes (hidden, system ...)
    // as its mode.
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    std::uint32_t mode = 0;
    // The flags that a user may set (chattr: no dump, no atime ...); none on
    // Windows.
    std::uint32_t flags = 0;
    // Extended attributes, the access list among them (POSIX), or the
    // security descriptor (Windows), by name and value, sorted by name.
    std::vector<std::pair<std::string, std::string>> attributes;
    // False when some of it could not be read.
    bool complete = true;
};

// The facts of an open regular file.
FileFacts FactsOf(const FileHandle& file);
// Gives `file` the owner, group, mode, attributes and flags of `facts`, as
// far as the system lets it; FactsOf(file) then tells what came of it.
void Adopt(FileHandle& file, const FileFacts& facts);

// Whether a new file could take the earlier file's place at all: the name
// takes a rename (`renamable`, SaveTarget::Renamable), the file has no other
// names, and all of its facts could be read. Where not, the earlier file is
// written in place, decided before anything is made.
bool NewFileCouldTakeItsPlace(const FileFacts& earlier, bool renamable);
// Whether `replacement`, a new file in the earlier file's folder that holds
// the new bytes and was then given the earlier file's facts, shows exactly
// what the earlier file was, so that renamed over it, it keeps all of that.
// Where not, the earlier file is written in place instead.
bool RenameKeepsEverything(const FileFacts& earlier, const FileFacts& replacement);
