// The POSIX branch of the stimulus file writer.
#include "stimulus_file.h"

#include "file_descriptor.h"
#include "temporary_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

std::string Reason(int error)
{
    return std::generic_category().message(error);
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
        std::string target(static_cast<std::size_t>(status.st_size) + 1, '\0');
        const ssize_t length = ::readlink(name.c_str(), target.data(), target.size());
        if (length < 0)
            throw EFCreateError(shownName, Reason(errno));
        target.resize(static_cast<std::size_t>(length));
        const auto slash = name.rfind('/');
        name = target.starts_with('/') || slash == std::string::npos ? target : name.substr(0, slash + 1) + target;
    }
    throw EFCreateError(shownName, Reason(ELOOP));
}

void WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw EWriteError(Reason(written < 0 ? errno : EIO));
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
}

// A device or a pipe: written where it stands. Opening without blocking keeps
// a pipe that nobody reads from hanging the program; it fails instead.
void WriteInPlace(const std::string& name, const std::string& shownName, std::span<const std::uint8_t> bytes)
{
    FileDescriptor file(::open(name.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file.IsOpen())
        throw EFCreateError(shownName, Reason(errno));
    ::fcntl(file.Get(), F_SETFL, ::fcntl(file.Get(), F_GETFL) & ~O_NONBLOCK);
    WriteAll(file.Get(), bytes);
    if (const int error = file.Close())
        throw EWriteError(Reason(error));
}

// Root may write any file, but a file without any write permission was made
// read-only on purpose and is not ours to replace.
bool MayReplace(const std::string& name, const struct stat& status)
{
    return ::access(name.c_str(), W_OK) == 0 && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// Writes a complete new file beside `name` and renames it into place. An
// earlier file's permissions are carried over; a new file gets the usual
// 0666 less the umask.
void ReplaceByRenaming(const std::string& name, const std::string& shownName, const struct stat* earlier,
                       std::span<const std::uint8_t> bytes)
{
    TemporaryFile file(name, earlier ? S_IRUSR | S_IWUSR : 0666);
    if (file.Error())
        throw EFCreateError(shownName, Reason(file.Error()));
    if (earlier && ::fchmod(file.Fd(), earlier->st_mode & 0777) != 0)
        throw EFCreateError(shownName, Reason(errno));
    WriteAll(file.Fd(), bytes);
    if (::fsync(file.Fd()) != 0)
        throw EWriteError(Reason(errno));
    if (const int error = file.Close())
        throw EWriteError(Reason(error));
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

    struct stat status {};
    if (::stat(name.c_str(), &status) != 0) {
        if (errno != ENOENT)
            throw EFCreateError(shownName, Reason(errno));
        ReplaceByRenaming(FollowLinks(name, shownName), shownName, nullptr, bytes);
        return;
    }
    if (S_ISDIR(status.st_mode))
        throw EFCreateError(shownName, Reason(EISDIR));
    if (!S_ISREG(status.st_mode)) {
        WriteInPlace(name, shownName, bytes);
        return;
    }
    if (!MayReplace(name, status))
        throw EFCreateError(shownName, Reason(EACCES));
    ReplaceByRenaming(FollowLinks(name, shownName), shownName, &status, bytes);
}
