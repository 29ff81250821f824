#pragma once

// Parts of the system that a test turns off in its child process (seccomp),
// which then answers as a system without them does, so that the writer's
// other way is tested on this machine too.
enum class Feature {
    UnnamedFiles,    // open(O_TMPFILE): EOPNOTSUPP, as FAT or a network share
    DescriptorLinks, // linkat(AT_EMPTY_PATH): ENOENT, as before Linux 6.10 for an ordinary user
    Reservation,     // fallocate: EOPNOTSUPP, as FAT
    Locks,           // flock: ENOLCK, as a network share without locks
    FlagChanges,     // ioctl(FS_IOC_SETFLAGS): EPERM, as for a flag that only an administrator may set
    ModeChanges,     // fchmod: EPERM, as on a network share that keeps no modes
    Renames,         // renameat, renameat2: ENOSYS, as on a FUSE file system without renames
    NoReplace,       // renameat2(RENAME_NOREPLACE): EINVAL, as on a network or FUSE file system without it
    Links,           // linkat: EPERM, as on a file system without hard links
    Removals,        // unlinkat: EPERM, as in a folder that lets no name go
    Writes,          // pwrite: EIO, a disk that breaks
};

const char* NameOf(Feature feature);

// Turns `feature` off for the calling process and its children from now
// on, its calls answering `error` (or the error above, when 0); false where
// the system does not allow it.
bool TurnOff(Feature feature, int error = 0);
