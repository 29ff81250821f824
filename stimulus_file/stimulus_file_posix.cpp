// The POSIX branch of the stimulus file writer.
#include "stimulus_file.h"

#include "descriptor_writes.h"
#include "file_descriptor.h"
#include "quiet_signals.h"
#include "temporary_file.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <system_error>
#include <unistd.h>

namespace {

// How long a pipe or device may take no byte before the save gives up: a
// reader that never reads must not hang the program.
constexpr std::chrono::seconds StallLimit{3};

// The system's error number as what the failures carry: the number, for a
// caller that acts on it, and its words.
std::error_code Reason(int error)
{
    return {error, std::generic_category()};
}

// The name of the file that `name` leads to through symbolic links, so that
// the file is replaced and every link keeps pointing where it did. A link
// that leads nowhere names the file to create. The kernel's own limit on links
// followed in one lookup (40) marks a loop.
std::string FollowLinks(std::string name, const std::string& shownName)
{
    for (int hop = 0; hop <= 40; ++hop) {
        struct stat status {};
        if (::lstat(name.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return name;
        // Not by the link's stated size: the system's own links (/proc/self/fd)
        // state one that their target may exceed.
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(name, error).native();
        if (error)
            throw EFCreateError(shownName, error);
        const auto slash = name.rfind('/');
        name = target.starts_with('/') || slash == std::string::npos ? target : name.substr(0, slash + 1) + target;
    }
    throw EFCreateError(shownName, Reason(ELOOP));
}

// A device or a pipe: written where it stands, never replaced by a file. It
// is opened and written without blocking, so that a pipe that nobody reads
// from fails the save instead of hanging it.
void WriteSpecialFile(const std::string& name, const std::string& shownName, std::span<const std::uint8_t> bytes)
{
    FileDescriptor file(::open(name.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file.IsOpen())
        throw EFCreateError(shownName, Reason(errno));
    WriteWithin(file.Get(), bytes, StallLimit);
    if (const int error = file.Close())
        throw EWriteError(Reason(error));
}

// Root may write any file, but a file without any write permission was made
// read-only on purpose and is not ours to replace.
bool IsReadOnly(const struct stat& status)
{
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// Makes room for `bytes` in an open regular file of `oldSize` bytes before
// its contents are touched, so that a full disk fails here: the file
// system's own reservation where it has one, else the part beyond the old
// end written first (the rest has its room already). Not posix_fallocate:
// where the file system cannot reserve, glibc's stand-in reads the file,
// which a write-only file does not allow.
void Reserve(int fd, off_t oldSize, std::span<const std::uint8_t> bytes)
{
    const auto size = static_cast<off_t>(bytes.size());
#ifdef __linux__
    if (::fallocate(fd, 0, 0, size) == 0)
        return;
    if (errno != EOPNOTSUPP)
        throw EWriteError(Reason(errno));
#endif
    if (size <= oldSize)
        return;
    try {
        if (::lseek(fd, oldSize, SEEK_SET) < 0)
            throw EWriteError(Reason(errno));
        WriteAll(fd, bytes.subspan(static_cast<std::size_t>(oldSize)));
    } catch (const EWriteError&) {
        static_cast<void>(::ftruncate(fd, oldSize)); // the old length back; the old bytes were not touched
        throw;
    }
    if (::lseek(fd, 0, SEEK_SET) < 0)
        throw EWriteError(Reason(errno));
}

// Overwrites the existing regular file `name` itself, as an editor does where
// a new file could not take its place unchanged. Its whole new size is
// reserved first, so that a full disk is reported before the earlier contents
// are touched. What remains possible is a crash or power loss in the middle of
// the write, leaving a mix of both pictures: the better trade here, as the
// alternative would be to hand the file to another owner, drop its mode or
// links, or refuse a save that the user is allowed to make.
void OverwriteInPlace(const std::string& name, const std::string& shownName, std::span<const std::uint8_t> bytes)
{
    // Not following a link, nor waiting on a pipe, that took the file's place meanwhile.
    FileDescriptor file(::open(name.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    if (!file.IsOpen())
        throw EFCreateError(shownName, Reason(errno));
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) || IsReadOnly(status))
        throw EFCreateError(shownName, Reason(S_ISREG(status.st_mode) ? EACCES : EINVAL));
    ::fcntl(file.Get(), F_SETFL, ::fcntl(file.Get(), F_GETFL) & ~O_NONBLOCK);
    Reserve(file.Get(), status.st_size, bytes);
    const auto size = static_cast<off_t>(bytes.size());
    WriteAll(file.Get(), bytes);
    if (::ftruncate(file.Get(), size) != 0)
        throw EWriteError(Reason(errno));
    // The system drops the set-ID bits of a file that an ordinary user writes;
    // its owner may set them again (anyone else cannot, by design).
    ::fchmod(file.Get(), status.st_mode & 07777);
    if (::fsync(file.Get()) != 0)
        throw EWriteError(Reason(errno));
    if (const int error = file.Close())
        throw EWriteError(Reason(error));
}

// Puts the temporary file's bytes on the disk before it takes any name.
void Flush(TemporaryFile& file)
{
    if (::fsync(file.Fd()) != 0)
        throw EWriteError(Reason(errno));
    if (const int error = file.Close())
        throw EWriteError(Reason(error));
}

// Gives the new file the earlier one's owner, group and whole mode, and tells
// whether that succeeded: an ordinary user cannot give a file away, and the
// system may drop a set-group-ID bit.
bool TakeOver(int fd, const struct stat& earlier)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return false;
    // Changing the owner clears the set-ID bits: the mode comes after it.
    if ((status.st_uid != earlier.st_uid || status.st_gid != earlier.st_gid) &&
        ::fchown(fd, earlier.st_uid, earlier.st_gid) != 0)
        return false;
    if (::fchmod(fd, earlier.st_mode & 07777) != 0 || ::fstat(fd, &status) != 0)
        return false;
    return status.st_uid == earlier.st_uid && status.st_gid == earlier.st_gid &&
           (status.st_mode & 07777) == (earlier.st_mode & 07777);
}

// The names of a file's extended attributes; macOS's call takes options too.
ssize_t ListAttributes(const std::string& name, char* names, std::size_t size)
{
#ifdef __APPLE__
    return ::listxattr(name.c_str(), names, size, 0);
#else
    return ::listxattr(name.c_str(), names, size);
#endif
}

// Extended attributes (an access control list, a user's own attributes)
// belong to the file, not to its name: a new file would not have them.
// Security labels do not count, as the system gives every new file one.
bool HasOwnAttributes(const std::string& name)
{
    const ssize_t size = ListAttributes(name, nullptr, 0);
    if (size <= 0)
        return false;
    std::string names(static_cast<std::size_t>(size), '\0');
    const ssize_t length = ListAttributes(name, names.data(), names.size());
    if (length < 0)
        return true; // changed meanwhile: better to keep them than to guess
    for (std::size_t start = 0; start < static_cast<std::size_t>(length); start = names.find('\0', start) + 1) {
        if (names.compare(start, 9, "security.") != 0)
            return true;
    }
    return false;
}

// Writes a complete new file beside `name` and renames it into place: the
// earlier file stays whole until the new one is, on any failure. Where the
// new file could not take the earlier one's place unchanged (owner, group,
// mode, other hard links, extended attributes) or not at all (a folder the user may not write, a
// file mounted on that name), the earlier file is overwritten instead.
void Replace(const std::string& name, const std::string& shownName, const struct stat& earlier,
             std::span<const std::uint8_t> bytes)
{
    if (earlier.st_nlink > 1 || HasOwnAttributes(name))
        return OverwriteInPlace(name, shownName, bytes);
    TemporaryFile file(name, S_IRUSR | S_IWUSR);
    if (file.Error() || !TakeOver(file.Fd(), earlier))
        return OverwriteInPlace(name, shownName, bytes);
    WriteAll(file.Fd(), bytes);
    // Once more: an ordinary user's write drops the set-ID bits.
    if (!TakeOver(file.Fd(), earlier))
        return OverwriteInPlace(name, shownName, bytes);
    Flush(file);
    if (file.PutInPlace() != 0)
        OverwriteInPlace(name, shownName, bytes);
}

// A new file: written under a temporary name and renamed into place, so that
// a failed save leaves no partial file. It gets the usual 0666 less the umask.
void Create(const std::string& name, const std::string& shownName, std::span<const std::uint8_t> bytes)
{
    TemporaryFile file(name, 0666);
    if (file.Error())
        throw EFCreateError(shownName, Reason(file.Error()));
    WriteAll(file.Fd(), bytes);
    Flush(file);
    if (const int error = file.PutInPlace())
        throw EFCreateError(shownName, Reason(error));
}

} // namespace

void WriteStimulusFile(const std::filesystem::path& path, const std::string& shownName,
                       std::span<const std::uint8_t> bytes)
{
    const std::string& name = path.native();
    if (name.empty())
        throw EFCreateError(shownName, Reason(ENOENT));
    // A NUL would end the name early for the file system: the file would be
    // written under another name than the one given.
    if (name.find('\0') != std::string::npos)
        throw EFCreateError(shownName, Reason(EINVAL));

    const QuietSignals quiet;
    struct stat status {};
    // A loop of links fails here (ELOOP) and is left as it is.
    if (::stat(name.c_str(), &status) != 0) {
        if (errno != ENOENT)
            throw EFCreateError(shownName, Reason(errno));
        Create(FollowLinks(name, shownName), shownName, bytes);
    } else if (S_ISDIR(status.st_mode)) {
        throw EFCreateError(shownName, Reason(EISDIR));
    } else if (!S_ISREG(status.st_mode)) {
        WriteSpecialFile(name, shownName, bytes);
    } else if (IsReadOnly(status) || ::access(name.c_str(), W_OK) != 0) {
        throw EFCreateError(shownName, Reason(EACCES));
    } else {
        Replace(FollowLinks(name, shownName), shownName, status, bytes);
    }
}
