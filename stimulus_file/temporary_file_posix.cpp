#include "temporary_file.h"

#include "file_status.h"
#include "name_changed.h"
#include "temporary_names.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The temporary names for `target` in the folder `folder`.
TemporaryNames NamesFor(int folder, const std::filesystem::path& target)
{
    const long limit = ::fpathconf(folder, _PC_NAME_MAX);
    // Without an answer, the smallest limit that POSIX allows.
    return TemporaryNames(target, limit > 0 ? static_cast<std::size_t>(limit) : _POSIX_NAME_MAX);
}

// Puts the folder's new entry on the disk, so that the save is there after
// a power cut. A folder that may be written but not read (1733) cannot be
// opened to be flushed on its own: the whole file system that holds `file`
// is then flushed (Linux), or the file alone (which a journalling file
// system commits with the rename).
void SyncFolder(int folder, int file)
{
    const FileHandle entries(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (entries.IsOpen()) {
        ::fsync(entries.Get());
        return;
    }
#ifdef __linux__
    ::syncfs(file);
#else
    ::fsync(file);
#endif
}

// Removes the name `name` in `folder` while it still leads to the open
// `file`: another file under it now is not this save's to remove. 0 when
// the name is gone or not this file's, else the error.
int RemoveOwnName(int folder, const std::string& name, int file)
{
    struct stat status {};
    struct stat there {};
    if (::fstat(file, &status) != 0)
        return errno;
    if (::fstatat(folder, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? 0 : errno;
    if (IdentityOf(there) != IdentityOf(status))
        return 0;
    return ::unlinkat(folder, name.c_str(), 0) == 0 ? 0 : errno;
}

// Gives the open `file`, named `name` in `folder`, the name `target` there,
// which was free a moment ago, so that a file that another program makes
// under it meanwhile is never replaced: EEXIST then. Returns 0 once the
// file has the name and no other, else the error, the target's name as it
// was.
//
// The next try is made only where the one before says that the file
// system lacks it (EINVAL, ENOSYS: no such flag or call; EPERM, EOPNOTSUPP,
// ENOSYS: no hard links), which changed nothing; any other failure (a disk
// that breaks) fails the save, as a failed rename does. Each try gives the
// whole new file the name or nothing, so none changes the save's way.
int RenameWhereFree(int folder, const std::string& name, const std::string& target, int file)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2(folder, name.c_str(), folder, target.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
#endif
    // Network and FUSE file systems that take no flags: a second name, then
    // the file's own removed. A crash between them leaves the picture under
    // both, the hidden one a leftover as any. Where the removal fails, the
    // picture would keep a second name, and with it every later save would
    // be written in place: its new name is taken back, and the save fails.
    if (::linkat(folder, name.c_str(), folder, target.c_str(), 0) == 0) {
        const int error = RemoveOwnName(folder, name, file);
        if (error != 0)
            static_cast<void>(RemoveOwnName(folder, target, file));
        return error;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
        return errno;
    // Neither (FAT and exFAT through FUSE, which have no hard links): only
    // a rename that replaces what it finds is left. Each try above found
    // the name free just before (the kernel looks for it before it asks the
    // file system, and answers EEXIST itself), so what remains is a file
    // made under the name in the moment between the last try and the
    // rename, which is replaced; on these file systems, which have no
    // owners, whoever may make a file there may replace any anyway.
    // Refusing the save instead would refuse every new file on them.
    return ::renameat(folder, name.c_str(), folder, target.c_str()) == 0 ? 0 : errno;
}

#ifdef O_TMPFILE
// Gives an unnamed file the name `name` in `folder`; 0 or the error. Since
// Linux 6.10 any owner may link a descriptor itself; before, only an
// administrator, and /proc's name for it serves everyone.
int Link(int file, int folder, const std::string& name)
{
    if (::linkat(file, "", folder, name.c_str(), AT_EMPTY_PATH) == 0)
        return 0;
    if (errno != ENOENT && errno != EPERM)
        return errno;
    const std::string self = "/proc/self/fd/" + std::to_string(file);
    return ::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}
#endif

} // namespace

TemporaryFile::TemporaryFile(const FileHandle& folder, const std::filesystem::path& target, Purpose purpose,
                             bool namesStay)
    : folder_(folder),
      target_(target)
{
    // A new name's file is made as any new file (0666 less the umask, the
    // folder's default access list); a replacement is the saver's alone
    // until it takes the earlier file's facts.
    const mode_t mode = purpose == Purpose::NewFile ? 0666 : 0600;
#ifdef O_TMPFILE
    file_ = FileHandle(::openat(folder.Get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    // Unnamed files are not on every file system (FAT, network shares) nor
    // in every kernel (before 3.11): a named one there.
    if (file_.IsOpen())
        return;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        error_ = errno;
        return;
    }
#endif
    if (namesStay) {
        error_ = EPERM;
        return;
    }
    const TemporaryNames names = NamesFor(folder.Get(), target);
    // Another program may take a name first: try others.
    for (int attempt = 0; attempt < 100 && !file_.IsOpen(); ++attempt) {
        name_ = names.Random();
        file_ = FileHandle(::openat(folder.Get(), name_.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode));
        if (!file_.IsOpen() && errno != EEXIST)
            break;
    }
    if (!file_.IsOpen()) {
        error_ = errno;
        name_.clear();
    }
}

TemporaryFile::~TemporaryFile()
{
    static_cast<void>(Discard());
}

SystemError TemporaryFile::Discard()
{
    if (placed_ || discarded_ || name_.empty())
        return 0;
    discarded_ = true;
    return RemoveOwnName(folder_.Get(), name_.native(), file_.Get());
}

SystemError TemporaryFile::PutInPlace(FileHandle* earlier)
{
    // The name must still lead to the file that was looked at, or still to
    // none. Checked before an unnamed file gets a name of its own, so that
    // only a crash in the one call between that and the rename leaves it.
    struct stat there {};
    const bool taken = ::fstatat(folder_.Get(), target_.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0;
    if (!taken && errno != ENOENT)
        return errno;
    if (taken != (earlier != nullptr) || (taken && IdentityOf(there) != earlier->Identity()))
        throw ENameChanged();
#ifdef O_TMPFILE
    if (name_.empty()) {
        // A new file where the name is free: linked straight to it, which
        // fails if the name was taken meanwhile.
        if (!earlier) {
            const int error = Link(file_.Get(), folder_.Get(), target_.native());
            if (error == EEXIST)
                throw ENameChanged();
            placed_ = error == 0;
            if (placed_)
                SyncFolder(folder_.Get(), file_.Get());
            return error;
        }
        // Over an earlier file: a name of its own first, then the rename.
        const TemporaryNames names = NamesFor(folder_.Get(), target_);
        int error = EEXIST;
        for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
            name_ = names.Random();
            error = Link(file_.Get(), folder_.Get(), name_.native());
        }
        if (error != 0) {
            name_.clear();
            return error;
        }
    }
#endif
    if (!earlier) {
        // A new file under a name of its own: renamed only where the name
        // is still free, as the link above.
        const int error = RenameWhereFree(folder_.Get(), name_.native(), target_.native(), file_.Get());
        if (error == EEXIST)
            throw ENameChanged();
        if (error != 0)
            return error;
    } else if (::renameat(folder_.Get(), name_.c_str(), folder_.Get(), target_.c_str()) != 0) {
        return errno;
    }
    placed_ = true;
    SyncFolder(folder_.Get(), file_.Get());
    return 0;
}
