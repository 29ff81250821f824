// The POSIX look-up: the name resolved by the writer itself, every link
// judged by the rules of shared folders (resolved_name.h); the file then
// opened by its own name in its own folder, without following anything, and
// checked to be the one found.
#include "save_target.h"

#include "file_status.h"
#include "name_changed.h"
#include "resolved_name.h"
#include "shared_folder.h"
#include "system_errors.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace {

// Never waiting: a pipe without a reader fails at once (ENXIO) instead of
// hanging the save, and a terminal does not become the program's.
constexpr int ForWriting = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

struct stat StatusOf(const FileHandle& handle, const std::string& shownName)
{
    struct stat status {};
    if (::fstat(handle.Get(), &status) != 0)
        Refuse(shownName, errno);
    return status;
}

// Root may write any file, but one without any write permission was made
// read-only on purpose and is not ours to replace.
bool IsReadOnly(const struct stat& status)
{
    return S_ISREG(status.st_mode) && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

SaveTarget::Kind KindOf(const struct stat& status)
{
    return S_ISREG(status.st_mode) ? SaveTarget::Kind::RegularFile : SaveTarget::Kind::Device;
}

#ifdef STATX_MNT_ID
// What statx tells of an open file or folder (O_PATH too), with its mount;
// nothing where the system has no statx (before Linux 4.11).
std::optional<struct statx> ExtendedStatusOf(const FileHandle& handle)
{
    struct statx status {};
    if (::statx(handle.Get(), "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &status) != 0)
        return std::nullopt;
    return status;
}
#endif

// Append-only and immutable folders (chattr +a, +i) let no name go. Where
// the file system does not say, the names are taken to go as anywhere: a
// refused rename then fails the save.
bool NamesStayIn([[maybe_unused]] const FileHandle& folder)
{
#ifdef STATX_MNT_ID
    constexpr std::uint64_t staying = STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE;
    const std::optional<struct statx> status = ExtendedStatusOf(folder);
    return status && (status->stx_attributes & status->stx_attributes_mask & staying) != 0;
#else
    return false;
#endif
}

#ifdef __linux__
// The mount that an open file or folder is on: statx's, or where that
// tells none (before Linux 5.8; qemu-user gives 0), the kernel's line for
// the descriptor in /proc (since 3.15); 0 where neither tells.
std::uint64_t MountOf(const FileHandle& handle)
{
#ifdef STATX_MNT_ID
    if (const std::optional<struct statx> status = ExtendedStatusOf(handle);
        status && (status->stx_mask & STATX_MNT_ID) && status->stx_mnt_id != 0)
        return status->stx_mnt_id;
#endif
    std::ifstream info("/proc/self/fdinfo/" + std::to_string(handle.Get()));
    for (std::string line; std::getline(info, line);)
        if (line.starts_with("mnt_id:"))
            return std::strtoull(line.c_str() + 7, nullptr, 10);
    return 0;
}
#endif

// A file mounted on its name (a container's bind-mounted file) is another
// mount than its folder's. Where the system does not tell mounts apart,
// nothing is taken to be mounted: the refused rename then fails the save.
bool MountedOnTheName([[maybe_unused]] const FileHandle& folder, [[maybe_unused]] const FileHandle& file)
{
#ifdef __linux__
    const std::uint64_t there = MountOf(folder), found = MountOf(file);
    return there != 0 && found != 0 && there != found;
#else
    return false;
#endif
}

} // namespace

SaveTarget::SaveTarget(const std::filesystem::path& path, const std::string& shownName)
{
    ResolvedName resolved = Resolve(path.native(), shownName);
    if (resolved.name.empty())
        Refuse(shownName, EISDIR);
    folder_ = std::move(resolved.folder);
    name_ = resolved.name;
    namesStay_ = NamesStayIn(folder_);
    if (!resolved.entry) {
        // A folder removed meanwhile (the current one, by another program)
        // takes no new file.
        if (StatusOf(folder_, shownName).st_nlink == 0)
            Refuse(shownName, ENOENT, "The folder has been deleted");
        return;
    }
    if (resolved.kernelsLink) {
        // Its own folder is unknown: written in place, or where it stands.
        file_ = FileHandle(::openat(folder_.Get(), resolved.name.c_str(), ForWriting));
        if (!file_.IsOpen())
            Refuse(shownName, errno);
        name_.clear();
        const struct stat status = StatusOf(file_, shownName);
        if (IsReadOnly(status))
            Refuse(shownName, EACCES);
        kind_ = KindOf(status);
        return;
    }
    const struct stat& entry = *resolved.entry;
    if (S_ISDIR(entry.st_mode))
        Refuse(shownName, EISDIR);
    if (!MayWrite(StatusOf(folder_, shownName), entry) || IsReadOnly(entry))
        Refuse(shownName, EACCES);
    file_ = FileHandle(::openat(folder_.Get(), resolved.name.c_str(), ForWriting | O_NOFOLLOW));
    if (!file_.IsOpen() && errno != ELOOP)
        Refuse(shownName, errno);
    if (!file_.IsOpen() || file_.Identity() != IdentityOf(entry))
        throw ENameChanged(); // a link or another file swapped in
    kind_ = KindOf(entry);
    mounted_ = MountedOnTheName(folder_, file_);
}
