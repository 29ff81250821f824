#include "resolved_name.h"

#include "file_status.h"
#include "name_changed.h"
#include "shared_folder.h"
#include "system_errors.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>
#include <utility>
#ifdef __linux__
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

namespace {

constexpr int LinkLimit = 40;

// A folder opened only to look up names in it: like the kernel's own
// lookup, this needs no permission to read it.
#if defined(O_PATH)
constexpr int SearchOnly = O_PATH | O_DIRECTORY | O_CLOEXEC;
#elif defined(O_SEARCH)
constexpr int SearchOnly = O_SEARCH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int SearchOnly = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// The folders on the way are held open, but for the root folder, which is
// named: qemu-user, which runs the aarch64 build's tests, takes "/" alone
// for its own system root, and "/tmp" for this system's. A handle that is
// not open stands for the root.
int OpenIn(const FileHandle& folder, const std::string& name, int flags)
{
    return folder.IsOpen() ? ::openat(folder.Get(), name.c_str(), flags) : ::open(("/" + name).c_str(), flags);
}

// The descriptor that an open returned, or the save refused with its error.
FileHandle Opened(int descriptor, const std::string& shownName)
{
    if (descriptor < 0)
        Refuse(shownName, errno);
    return FileHandle(descriptor);
}

// The folder, held open: the root too, now that it is the last one.
FileHandle Held(FileHandle folder, const std::string& shownName)
{
    return folder.IsOpen() ? std::move(folder) : Opened(::open("/", SearchOnly), shownName);
}

// The root folder is never a shared one.
struct stat StatusOf(const FileHandle& folder, const std::string& shownName)
{
    struct stat status {};
    if (folder.IsOpen() && ::fstat(folder.Get(), &status) != 0)
        Refuse(shownName, errno);
    return status;
}

// A name in a folder, not followed: its status and, where the system has
// O_PATH, the entry itself held open, so that a link's text is read from the
// very link that was judged.
struct Entry {
    FileHandle handle;
    struct stat status {};
};

// False where there is no such entry, with errno telling why.
bool Look(const FileHandle& folder, const std::string& name, Entry& entry)
{
#ifdef O_PATH
    entry.handle = FileHandle(OpenIn(folder, name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
    return entry.handle.IsOpen() && ::fstat(entry.handle.Get(), &entry.status) == 0;
#else
    return ::fstatat(folder.IsOpen() ? folder.Get() : AT_FDCWD, (folder.IsOpen() ? name : "/" + name).c_str(),
                     &entry.status, AT_SYMLINK_NOFOLLOW) == 0;
#endif
}

std::string LinkText([[maybe_unused]] const FileHandle& folder, [[maybe_unused]] const std::string& name,
                     const Entry& entry, const std::string& shownName)
{
    std::string text(PATH_MAX, '\0');
#ifdef O_PATH
    const ssize_t length = ::readlinkat(entry.handle.Get(), "", text.data(), text.size());
#else
    // Read by name, and the link looked at again, so that a link swapped in
    // meanwhile is not taken for the one judged.
    const ssize_t length = ::readlinkat(folder.IsOpen() ? folder.Get() : AT_FDCWD,
                                        (folder.IsOpen() ? name : "/" + name).c_str(), text.data(), text.size());
    Entry again;
    if (length >= 0 && (!Look(folder, name, again) || IdentityOf(again.status) != IdentityOf(entry.status)))
        throw ENameChanged();
#endif
    if (length < 0)
        Refuse(shownName, errno);
    if (static_cast<std::size_t>(length) == text.size())
        Refuse(shownName, ENAMETOOLONG);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// The folder `entry`, found as `name` in `folder`, to look up names in.
FileHandle Enter([[maybe_unused]] const FileHandle& folder, [[maybe_unused]] const std::string& name, Entry& entry,
                 [[maybe_unused]] const std::string& shownName)
{
#ifdef O_PATH
    return std::move(entry.handle); // serves to look up names in it
#else
    FileHandle opened(OpenIn(folder, name, SearchOnly | O_NOFOLLOW));
    if (!opened.IsOpen() && errno != ELOOP && errno != ENOTDIR)
        Refuse(shownName, errno);
    if (!opened.IsOpen() || opened.Identity() != IdentityOf(entry.status))
        throw ENameChanged(); // a link or a file swapped in for the folder
    return opened;
#endif
}

// A link of /proc, made by the kernel.
bool IsKernelsLink(const Entry& entry)
{
#if defined(__linux__) && defined(O_PATH)
    struct statfs system {};
    return ::fstatfs(entry.handle.Get(), &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
#else
    static_cast<void>(entry);
    return false;
#endif
}

} // namespace

ResolvedName Resolve(const std::string& path, const std::string& shownName)
{
    FileHandle folder = path.starts_with('/') ? FileHandle() : Opened(::open(".", SearchOnly), shownName);
    std::string rest = path;
    int links = 0;
    for (;;) {
        const std::size_t start = rest.find_first_not_of('/');
        if (start == std::string::npos) // a name that ends in "/", "." or "..": a folder's
            return {Held(std::move(folder), shownName), "", std::nullopt};
        const std::size_t end = std::min(rest.find('/', start), rest.size());
        const std::string name = rest.substr(start, end - start);
        rest.erase(0, end);
        const bool last = rest.empty();      // else more names follow, or a "/" that asks for a folder
        if (name == ".." && folder.IsOpen()) // the root's ".." is the root
            folder = Opened(::openat(folder.Get(), "..", SearchOnly), shownName);
        if (name == ".." || name == ".")
            continue;
        Entry entry;
        if (!Look(folder, name, entry)) {
            if (errno == ENOENT && last)
                return {Held(std::move(folder), shownName), name, std::nullopt};
            Refuse(shownName, errno);
        }
        if (S_ISLNK(entry.status.st_mode) && IsKernelsLink(entry)) {
            if (last)
                return {Held(std::move(folder), shownName), name, entry.status, true};
            folder = Opened(OpenIn(folder, name, SearchOnly), shownName);
        } else if (S_ISLNK(entry.status.st_mode)) {
            if (++links > LinkLimit)
                Refuse(shownName, ELOOP);
            if (!MayFollow(StatusOf(folder, shownName), entry.status))
                Refuse(shownName, EACCES);
            // The link's text takes its place; an absolute one starts again
            // from the root.
            const std::string text = LinkText(folder, name, entry, shownName);
            if (text.starts_with('/'))
                folder = FileHandle();
            rest = text + rest;
        } else if (last) {
            return {Held(std::move(folder), shownName), name, entry.status};
        } else if (!S_ISDIR(entry.status.st_mode)) {
            Refuse(shownName, ENOTDIR);
        } else {
            folder = Enter(folder, name, entry, shownName);
        }
    }
}
