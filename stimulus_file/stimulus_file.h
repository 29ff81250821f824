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
// written, an earlier file untouched) or EWriteError (an earlier file
// untouched unless FileIncomplete()).
//
// On every system:
// - The name is looked up once; every later step acts on the folder and the
//   file then opened, and a rename checks first that the name still leads to
//   the file found. Where it does not (another program saving at the same
//   time, a link swapped in), the save starts over, and fails when the name
//   has not held still for 3 s.
// - A new or replaced file appears only complete and flushed to the disk:
//   the picture is written to a new file in the same folder, which takes the
//   name by a rename. A failed save leaves no partial file; a killed one
//   leaves nothing where the system has files without names (below), and
//   what it left otherwise is removed by the next save of that name.
// - A replaced file stays what it was. Where a new file could not take its
//   place with all that it was, it is written in place instead, as editors
//   do: under an exclusive lock, so that saves of the same file take turns
//   (one that waits more than 3 s fails, changing nothing), and with its new
//   size reserved first, so that a full disk fails before a byte changes.
//   Only a failure after that (a disk that breaks, a crash) leaves it
//   incomplete, and the failure says so.
// - A symbolic link keeps pointing where it did: the file it leads to is
//   replaced there. A read-only file, a folder and a file that the user may
//   not write are refused (a read-only one even for an administrator). An
//   empty name, a name holding a NUL character or the name of a folder
//   cannot be created.
// - A device or a pipe is written where it stands, never replaced.
//
// POSIX:
// - Links are followed by the kernel, one name at a time, never by reading
//   where they point. In a shared folder (sticky, writable by others: /tmp,
//   a lab's drive) the kernel's own rules hold whatever its settings say: a
//   link is followed, and a file or pipe written, only when it is the
//   saver's or the folder owner's, and a file with another hard link there
//   is refused ("Permission denied").
// - A new file is made without a name (O_TMPFILE) where the file system
//   allows it. A replaced file keeps its owner, group, whole mode, access
//   list (exactly: none where it had none, whatever the folder's default),
//   extended attributes and chattr flags; it is written in place where a new
//   file could not get them all, where it has other hard links, where the
//   folder takes no new file, or where a file is mounted on the name.
// - A pipe or device that takes no byte for 3 s, or more than 10 s in all,
//   fails the save; no signal that a write raises ends the program.
//
// Windows:
// - A link is resolved to the final file by the system. A new file is
//   deleted by the system if the save dies before it takes its name. A
//   replaced file keeps its owner, group, access list and attributes
//   (hidden, system); it is written in place where a new file could not get
//   them all or where it has other hard links.
// - A file held open by another program is tried again for 2 s before the
//   save fails. A device's name (nul, con, com1 ...), with or without an
//   extension, is refused unless the name is the device's path (\\.\nul).
// - A device or a pipe is written without a time limit.
void WriteStimulusFile(const std::filesystem::path& path, const std::string& shownName,
                       std::span<const std::uint8_t> bytes);
