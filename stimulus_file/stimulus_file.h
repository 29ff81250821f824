#pragma once

#include "file_errors.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

// Writes `bytes` as the file `path` (relative to the current folder when not
// absolute), creating it or replacing an earlier file of that name without
// asking. `path` is the name in the file system's own encoding, used as it
// is (bytes on POSIX, UTF-16 on Windows); `shownName` is the name as the
// messages show it (UTF-8).
//
// What it promises, and the step that keeps each promise:
//
// - The picture lands under the name given, and nowhere else. The name is
//   looked up once (SaveTarget); every later step acts on the folder and the
//   file then opened, and the rename checks first that the name still leads
//   to the file found. A new file takes the name only where it is still
//   free, so that a file that another program made there meanwhile is
//   never replaced unseen (but for a moment's race on file systems that can
//   neither rename without replacing nor link: FAT through FUSE). Where the
//   name changed (another save was quicker, a link was swapped in), the
//   save starts over, and fails after 3 s of that.
// - Another user cannot steer it. On POSIX the writer follows every link
//   itself, name by name (resolved_name.h), so that in a shared folder
//   (sticky, writable by others: /tmp, a lab's drive) a link is followed,
//   and a file or pipe written, only when it is the saver's or the folder
//   owner's, and a file with a second hard link is refused, whatever the
//   kernel's fs.protected_* settings ("Permission denied").
// - A new or replaced file appears whole or not at all, and is on the disk
//   before the save says so. The picture goes to a new file in the same
//   folder (TemporaryFile), without a name where the system allows (Linux's
//   O_TMPFILE; on Windows a file that the system deletes if the program
//   dies), flushed, then given the name by a link or a rename; the folder is
//   flushed after that.
// - Nothing is deleted that this save did not make: what a killed save left
//   under a hidden name (only where there are no unnamed files, or in the
//   moment before the rename) stays, since no program can tell its own
//   leftovers from a user's or rsync's files of the same look.
// - A replaced file stays what it was: owner, group, mode, access list,
//   attributes and flags (FileFacts). The way is chosen before the earlier
//   file is touched, and no failure changes it: where the file has other
//   hard links, where its own folder is unknown, where a file is mounted on
//   the name, where the folder lets no name go (append-only, immutable),
//   where the folder takes no new file from this user, or where the new
//   file, written, could not get all of those facts, the earlier file is
//   written in place instead; otherwise a link or rename that fails fails
//   the save, the earlier file as it was and the new file removed (or named
//   in the message where it cannot be). A write in place is done as
//   editors do it: under an exclusive lock, so that saves of it take turns
//   (after 3 s of another program's lock, the save fails naming the file),
//   and with its new size reserved first, so that a full disk fails before
//   a byte changes. Only a failure after that (a disk that breaks, a crash)
//   leaves it incomplete, and EWriteError then says so.
// - A symbolic link keeps pointing where it did: the file it leads to is
//   replaced there, or, on POSIX, made there when there is none (Windows
//   refuses a link to nothing, whose target it cannot always read). In an
//   append-only folder a new file is made only where it can be made without
//   a name (O_TMPFILE), and refused elsewhere. A read-only file, a folder
//   and a file that the user may not write are refused (a read-only one
//   even for an administrator); so are an empty name and one holding a NUL
//   character.
// - A device or a pipe is written where it stands, never replaced; on POSIX
//   one that takes no byte for 3 s, or more than 10 s in all, fails the
//   save, and no signal that a write raises ends the program.
// - Windows: a name is read as Windows reads it. A device's name (nul,
//   con.txt, NUL:.png, com1 ...) is refused, where the picture would go
//   nowhere, unless given as the device's own path (\\.\nul); a path in that
//   form that leads to a file (\\.\C:\x.bmp) is that file. Paths longer than
//   260 characters and \\?\ paths land where they say; where the system
//   cannot tell a file's whole path, the save fails before it writes. A
//   file held open by another program is tried again for 2 s.
//
// Failures throw EFCreateError (nothing written, an earlier file as it was)
// or EWriteError (an earlier file as it was unless FileIncomplete()), each
// with the system's error and its words.
void WriteStimulusFile(const std::filesystem::path& path, const std::string& shownName,
                       std::span<const std::uint8_t> bytes);
