#pragma once

#include <sys/stat.h>

// The rules by which Linux guards shared folders (its settings
// fs.protected_symlinks, protected_regular, protected_fifos and
// protected_hardlinks), kept by the writer itself whatever the system's
// settings say: in a sticky folder that others may write (/tmp, a lab's
// shared drive), another user may have planted a name to catch a save.
// Each takes the folder's status and that of its entry; a folder that is
// not shared allows everything.

// A symbolic link there is followed only when it is the saver's or the
// folder owner's: the kernel's own rule.
bool MayFollow(const struct stat& folder, const struct stat& link);

// A file there is written (or replaced) only when it is the saver's or the
// folder owner's, and only when it has no other name: with
// protected_hardlinks at 0 anyone may link any file into the folder, so a
// second name says nothing of who made it.
bool MayWrite(const struct stat& folder, const struct stat& file);
