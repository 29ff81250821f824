#pragma once

#include "file_errors.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

// Writes `bytes` as the file `path` (relative to the current folder when not
// absolute), creating it or replacing an earlier file of that name without
// asking. `path` is the name in the file system's own encoding, used as it
// is (bytes on POSIX, UTF-16 on Windows); `shownName` is the name as the user
// typed it (UTF-8), for the messages. Failures throw EFCreateError (nothing
// written, an earlier file untouched) or EWriteError.
//
// A regular file is written under a temporary name in the same folder and put
// in place only when complete and flushed to the disk, so that a failed save
// leaves neither a partial file nor a damaged earlier one. A replaced file
// stays what it was (owner, group, whole mode, hard links, access list); where
// a new file could not take its place unchanged, or not at all (a folder the
// user may not write to, a file mounted on that name), the earlier file is
// written in place, its new size reserved first so that a full disk fails
// the save before anything is changed. A symbolic link keeps pointing where
// it did (the file it names is written); a loop of links is refused. A file
// that may not be written (read-only) is refused, even for an administrator,
// rather than replaced behind its owner's back. An existing file that is not
// a regular file (a device, a pipe) is written where it stands, never
// replaced, and a few seconds without progress fail the save. No signal that
// a write raises (a pipe's reader gone, a file size limit) ends the program.
// An empty name, a name holding a NUL character or the name of a folder
// cannot be created.
void WriteStimulusFile(const std::filesystem::path& path, const std::string& shownName,
                       std::span<const std::uint8_t> bytes);
