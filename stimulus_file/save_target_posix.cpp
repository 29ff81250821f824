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
#include <fcntl.h>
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

} // namespace

SaveTarget::SaveTarget(const std::filesystem::path& path, const std::string& shownName)
{
    ResolvedName resolved = Resolve(path.native(), shownName);
    if (resolved.name.empty())
        Refuse(shownName, EISDIR);
    folder_ = std::move(resolved.folder);
    name_ = resolved.name;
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
}
