#include "temporary_file.h"

#include "file_status.h"
#include "save_target.h"
#include "temporary_names.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The temporary names for `target` in the folder `folder`.
TemporaryNames NamesFor(int folder, const std::filesystem::path& target)
{
    const long limit = ::fpathconf(folder, _PC_NAME_MAX);
    // Without an answer, the smallest limit that POSIX allows.
    return TemporaryNames(target, limit > 0 ? static_cast<std::size_t>(limit) : _POSIX_NAME_MAX);
}

// Removes what killed saves of the same target left in `folder`: a file of
// ours, under a temporary name for it, with no other name, that no save
// holds locked (each save locks its file from its creation on, and a lock
// dies with its process).
void RemoveLeftovers(int folder, const TemporaryNames& names)
{
    std::vector<std::string> leftovers;
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return; // a folder that may not be read: nothing is removed
    DIR* entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return;
    }
    while (const dirent* entry = ::readdir(entries)) {
        if (names.Holds(entry->d_name))
            leftovers.emplace_back(entry->d_name);
    }
    ::closedir(entries);
    for (const std::string& name : leftovers) {
        const FileHandle file(
            ::openat(folder, name.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
        struct stat status {};
        struct stat there {};
        if (file.IsOpen() && ::fstat(file.Get(), &status) == 0 && S_ISREG(status.st_mode) &&
            status.st_uid == ::geteuid() && status.st_nlink == 1 && ::flock(file.Get(), LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(folder, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
            IdentityOf(there) == IdentityOf(status))
            ::unlinkat(folder, name.c_str(), 0);
    }
}

// Makes sure a rename is on the disk too; a folder that cannot be read is
// left as it is.
void SyncFolder(int folder)
{
    const FileHandle entries(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (entries.IsOpen())
        ::fsync(entries.Get());
}

} // namespace

TemporaryFile::TemporaryFile(const FileHandle& folder, const std::filesystem::path& target, Purpose purpose)
    : folder_(folder),
      target_(target)
{
    const TemporaryNames names = NamesFor(folder.Get(), target);
    RemoveLeftovers(folder.Get(), names);
    // A new name's file is made as any new file (0666 less the umask, the
    // folder's default access list); a replacement is the saver's alone
    // until it takes the earlier file's facts.
    const mode_t mode = purpose == Purpose::NewFile ? 0666 : 0600;
#ifdef O_TMPFILE
    file_ = FileHandle(::openat(folder.Get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    // Unnamed files are not on every file system (FAT, network shares) nor
    // in every kernel (before 3.11): a named one there.
    if (!file_.IsOpen() && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        error_ = errno;
        return;
    }
#endif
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
        return;
    }
    // Never contended: marks the file as a save's at work (RemoveLeftovers).
    ::flock(file_.Get(), LOCK_EX | LOCK_NB);
}

TemporaryFile::~TemporaryFile()
{
    struct stat status {};
    struct stat there {};
    if (!placed_ && !name_.empty() && ::fstat(file_.Get(), &status) == 0 &&
        ::fstatat(folder_.Get(), name_.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
        IdentityOf(there) == IdentityOf(status))
        ::unlinkat(folder_.Get(), name_.c_str(), 0);
}

namespace {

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
                SyncFolder(folder_.Get());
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
    if (::renameat(folder_.Get(), name_.c_str(), folder_.Get(), target_.c_str()) != 0) {
        // Our file's name gone (RemoveLeftovers of a save that took it for
        // a leftover in the moment before its lock): as if the name changed.
        if (errno == ENOENT)
            throw ENameChanged();
        return errno;
    }
    placed_ = true;
    SyncFolder(folder_.Get());
    return 0;
}
