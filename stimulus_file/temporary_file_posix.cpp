#include "temporary_file.h"

#include "file_status.h"
#include "name_changed.h"
#include "temporary_names.h"

#include <cerrno>
#include <climits>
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
    struct stat status {};
    struct stat there {};
    if (::fstat(file_.Get(), &status) != 0)
        return errno;
    if (::fstatat(folder_.Get(), name_.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? 0 : errno;
    // Another file under the name now is not this save's to remove.
    if (IdentityOf(there) != IdentityOf(status))
        return 0;
    return ::unlinkat(folder_.Get(), name_.c_str(), 0) == 0 ? 0 : errno;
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
    if (::renameat(folder_.Get(), name_.c_str(), folder_.Get(), target_.c_str()) != 0)
        return errno;
    placed_ = true;
    SyncFolder(folder_.Get(), file_.Get());
    return 0;
}
