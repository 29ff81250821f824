// The POSIX look-up: one name at a time, each opened by itself without
// following a link, so that the rules of shared folders apply to every link
// on the way; a link that they allow is then followed by the kernel, never
// by reading where it points.
#include "save_target.h"

#include "file_errors.h"
#include "file_status.h"
#include "shared_folder.h"
#include "system_errors.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/param.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// A folder opened only to look up names in it: like the kernel's own
// lookup, this needs no permission to read it.
#if defined(O_PATH)
constexpr int SearchOnly = O_PATH | O_DIRECTORY | O_CLOEXEC;
#elif defined(O_SEARCH)
constexpr int SearchOnly = O_SEARCH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int SearchOnly = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// Never waiting: a pipe without a reader fails at once (ENXIO) instead of
// hanging the save, and a terminal does not become the program's.
constexpr int ForWriting = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

[[noreturn]] void Refuse(const std::string& shownName, int error)
{
    throw EFCreateError(shownName, ErrorCodeOf(error));
}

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
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// The folder `name` in `folder`.
FileHandle OpenSubfolder(const FileHandle& folder, const std::string& name, const std::string& shownName)
{
    struct stat entry {};
    if (::fstatat(folder.Get(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
        Refuse(shownName, errno);
    const bool link = S_ISLNK(entry.st_mode);
    if (link && !MayFollow(StatusOf(folder, shownName), entry))
        Refuse(shownName, EACCES);
    FileHandle subfolder(::openat(folder.Get(), name.c_str(), SearchOnly | (link ? 0 : O_NOFOLLOW)));
    if (!subfolder.IsOpen()) {
        if (!link && S_ISDIR(entry.st_mode))
            throw ENameChanged(); // a link swapped in for the folder
        Refuse(shownName, errno);
    }
    if (!link && subfolder.Identity() != IdentityOf(entry))
        throw ENameChanged();
    return subfolder;
}

// The folder `path` ("" for the current one). An absolute path starts from
// the root folder's entry by its whole name ("/tmp"), which the kernel
// follows if it is a link, as the root folder is never a shared one:
// qemu-user, which runs the aarch64 build's tests, would take "/" alone for
// its own system root.
FileHandle OpenFolder(const std::string& path, const std::string& shownName)
{
    std::size_t start = 0;
    std::string first = ".";
    if (path.starts_with('/')) {
        start = path.find_first_not_of('/');
        start = start == std::string::npos ? path.size() : start;
        const std::size_t end = std::min(path.find('/', start), path.size());
        first = "/" + path.substr(start, end - start);
        start = end;
    }
    FileHandle folder(::open(first.c_str(), SearchOnly));
    if (!folder.IsOpen())
        Refuse(shownName, errno);
    while (start < path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start)
            folder = OpenSubfolder(folder, path.substr(start, end - start), shownName);
        start = end + 1;
    }
    return folder;
}

// The file `name` of `folder`, open for writing; `file` is what a look at
// the name found (through the link there, when `throughLink`).
FileHandle OpenFile(const FileHandle& folder, const std::string& name, const struct stat& file, bool throughLink,
                    const std::string& shownName)
{
    if (S_ISDIR(file.st_mode))
        Refuse(shownName, EISDIR);
    // A link's target is judged in its own folder (OwnPlaceOf).
    if (!throughLink && !MayWrite(StatusOf(folder, shownName), file))
        Refuse(shownName, EACCES);
    if (S_ISREG(file.st_mode) && IsReadOnly(file))
        Refuse(shownName, EACCES);
    FileHandle opened(::openat(folder.Get(), name.c_str(), ForWriting | (throughLink ? 0 : O_NOFOLLOW)));
    if (!opened.IsOpen()) {
        if (!throughLink && errno == ELOOP)
            throw ENameChanged(); // a link swapped in for the file
        Refuse(shownName, errno);
    }
    if (opened.Identity() != IdentityOf(file))
        throw ENameChanged();
    return opened;
}

// The name by which the system knows an open file, where it tells (Linux's
// /proc, macOS's F_GETPATH): the kernel's own answer, not a link's text.
std::optional<std::string> PathOf(const FileHandle& file)
{
#if defined(__linux__)
    std::string path(PATH_MAX, '\0');
    const ssize_t length =
        ::readlink(("/proc/self/fd/" + std::to_string(file.Get())).c_str(), path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) == path.size())
        return std::nullopt;
    path.resize(static_cast<std::size_t>(length));
    return path;
#elif defined(F_GETPATH)
    char path[MAXPATHLEN];
    if (::fcntl(file.Get(), F_GETPATH, path) != 0)
        return std::nullopt;
    return std::string(path);
#else
    return std::nullopt;
#endif
}

struct Place {
    FileHandle folder;
    std::string name;
};

// The folder and name of a file reached through a link, checked to lead to
// that very file. Nothing where the system does not tell them, or they no
// longer lead there: the file is then written in place, through its handle.
std::optional<Place> OwnPlaceOf(const FileHandle& file, const std::string& shownName)
{
    const std::optional<std::string> path = PathOf(file);
    if (!path || !path->starts_with('/'))
        return std::nullopt; // a pipe without a name, a socket
    const auto slash = path->rfind('/');
    Place place{FileHandle(), path->substr(slash + 1)};
    try {
        place.folder = OpenFolder(path->substr(0, slash + 1), shownName);
    } catch (const EFCreateError&) {
        return std::nullopt;
    }
    const struct stat status = StatusOf(file, shownName);
    struct stat there {};
    if (::fstatat(place.folder.Get(), place.name.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 ||
        IdentityOf(there) != IdentityOf(status))
        return std::nullopt;
    if (!MayWrite(StatusOf(place.folder, shownName), status))
        Refuse(shownName, EACCES);
    return place;
}

// Removes a file that a look created, while its name still leads to it and
// it is still empty.
void RemoveCreated(const FileHandle& folder, const std::string& name, const FileIdentity& created)
{
    struct stat status {};
    if (!name.empty() && ::fstatat(folder.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        IdentityOf(status) == created && status.st_size == 0)
        ::unlinkat(folder.Get(), name.c_str(), 0);
}

} // namespace

SaveTarget::SaveTarget(const std::filesystem::path& path, const std::string& shownName)
    : kind_(Kind::Missing)
{
    const std::string& name = path.native();
    const auto slash = name.rfind('/');
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    // A name that ends in "/", "." or ".." names a folder.
    if (base.empty() || base == "." || base == "..") {
        OpenFolder(name, shownName);
        Refuse(shownName, EISDIR);
    }
    folder_ = OpenFolder(slash == std::string::npos ? "" : name.substr(0, slash + 1), shownName);
    name_ = base;

    struct stat entry {};
    if (::fstatat(folder_.Get(), base.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            Refuse(shownName, errno);
        return;
    }
    if (!S_ISLNK(entry.st_mode)) {
        file_ = OpenFile(folder_, base, entry, false, shownName);
        kind_ = S_ISREG(entry.st_mode) ? Kind::RegularFile : Kind::Device;
        return;
    }

    // A symbolic link: the file it leads to is written, and the link keeps
    // pointing to it. A loop of links fails here (ELOOP).
    if (!MayFollow(StatusOf(folder_, shownName), entry))
        Refuse(shownName, EACCES);
    struct stat target {};
    if (::fstatat(folder_.Get(), base.c_str(), &target, 0) == 0) {
        file_ = OpenFile(folder_, base, target, true, shownName);
    } else {
        if (errno != ENOENT)
            Refuse(shownName, errno);
        // A link to nothing: the kernel creates the file it names, as it
        // would for any program. The save then replaces that file as any
        // earlier one, and removes it again if the save fails.
        file_ = FileHandle(::openat(folder_.Get(), base.c_str(), ForWriting | O_CREAT, 0666));
        if (!file_.IsOpen())
            Refuse(shownName, errno);
        const struct stat made = StatusOf(file_, shownName);
        if (S_ISREG(made.st_mode) && made.st_size == 0 && made.st_uid == ::geteuid())
            created_ = IdentityOf(made);
    }
    kind_ = S_ISREG(StatusOf(file_, shownName).st_mode) ? Kind::RegularFile : Kind::Device;
    name_.clear();
    if (std::optional<Place> place = OwnPlaceOf(file_, shownName)) {
        folder_ = std::move(place->folder);
        name_ = place->name;
    }
}

SaveTarget::~SaveTarget()
{
    if (created_ && !done_)
        RemoveCreated(folder_, name_.native(), *created_);
}
