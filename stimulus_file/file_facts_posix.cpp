#include "file_facts.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// macOS's calls take options too.
ssize_t ListNames(int fd, char* names, std::size_t size)
{
#ifdef __APPLE__
    return ::flistxattr(fd, names, size, 0);
#else
    return ::flistxattr(fd, names, size);
#endif
}

ssize_t GetValue(int fd, const char* name, void* value, std::size_t size)
{
#ifdef __APPLE__
    return ::fgetxattr(fd, name, value, size, 0, 0);
#else
    return ::fgetxattr(fd, name, value, size);
#endif
}

void SetValue(int fd, const std::string& name, const std::string& value)
{
#ifdef __APPLE__
    static_cast<void>(::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0, 0));
#else
    static_cast<void>(::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0));
#endif
}

void RemoveValue(int fd, const std::string& name)
{
#ifdef __APPLE__
    static_cast<void>(::fremovexattr(fd, name.c_str(), 0));
#else
    static_cast<void>(::fremovexattr(fd, name.c_str()));
#endif
}

// Security labels are not the file's to keep: the system gives each new
// file its own, and only it may change them.
bool IsKept(std::string_view name)
{
    return !name.starts_with("security.");
}

// The extended attributes of an open file (its access list among them);
// nothing when the file system keeps none, nullopt when they could not be
// read (or changed while they were).
std::optional<Attributes> AttributesOf(int fd)
{
    const ssize_t size = ListNames(fd, nullptr, 0);
    if (size < 0)
        return errno == ENOTSUP ? std::optional<Attributes>(Attributes()) : std::nullopt;
    std::string names(static_cast<std::size_t>(size), '\0');
    const ssize_t length = ListNames(fd, names.data(), names.size());
    if (length < 0)
        return std::nullopt;
    names.resize(static_cast<std::size_t>(length));
    Attributes attributes;
    for (std::size_t start = 0; start < names.size(); start = names.find('\0', start) + 1) {
        const std::string name(names.c_str() + start);
        if (!IsKept(name))
            continue;
        const ssize_t valueSize = GetValue(fd, name.c_str(), nullptr, 0);
        std::string value(static_cast<std::size_t>(std::max<ssize_t>(valueSize, 0)), '\0');
        if (valueSize < 0 || GetValue(fd, name.c_str(), value.data(), value.size()) != valueSize)
            return std::nullopt;
        attributes.emplace_back(name, value);
    }
    std::sort(attributes.begin(), attributes.end());
    return attributes;
}

#ifdef __linux__
// The flags that chattr shows and a user may change; others (extents,
// inline data ...) are the file system's own.
constexpr unsigned KeptFlags = FS_FL_USER_MODIFIABLE;

// All of the file's flags; 0 where the file system has none.
std::optional<unsigned> FlagsOf(int fd)
{
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0)
        return static_cast<unsigned>(flags);
    if (errno == ENOTTY || errno == EOPNOTSUPP || errno == EINVAL || errno == ENOSYS)
        return 0u;
    return std::nullopt;
}
#endif

} // namespace

FileFacts FactsOf(const FileHandle& file)
{
    FileFacts facts;
    struct stat status {};
    const std::optional<Attributes> attributes = AttributesOf(file.Get());
    facts.complete = ::fstat(file.Get(), &status) == 0 && attributes;
    facts.links = static_cast<std::uint64_t>(status.st_nlink);
    facts.owner = status.st_uid;
    facts.group = status.st_gid;
    facts.mode = status.st_mode & 07777;
    facts.attributes = attributes.value_or(Attributes());
#ifdef __linux__
    const std::optional<unsigned> flags = FlagsOf(file.Get());
    facts.complete = facts.complete && flags;
    facts.flags = flags.value_or(0) & KeptFlags;
#endif
    return facts;
}

void Adopt(FileHandle& file, const FileFacts& facts)
{
    const int fd = file.Get();
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return;
    // The owner first: a change of owner clears the set-ID bits, which the
    // mode then sets again.
    if (status.st_uid != facts.owner || status.st_gid != facts.group)
        static_cast<void>(::fchown(fd, facts.owner, facts.group));
    // The attributes before the mode: an access list sets the group's bits
    // of the mode, and a new file may have inherited the folder's default
    // list, which the earlier file did not have.
    if (const std::optional<Attributes> present = AttributesOf(fd)) {
        for (const auto& [name, value] : *present) {
            if (std::none_of(facts.attributes.begin(), facts.attributes.end(),
                             [&](const auto& kept) { return kept.first == name; }))
                RemoveValue(fd, name);
        }
        for (const auto& kept : facts.attributes) {
            if (std::find(present->begin(), present->end(), kept) == present->end())
                SetValue(fd, kept.first, kept.second);
        }
    }
    static_cast<void>(::fchmod(fd, facts.mode));
#ifdef __linux__
    if (const std::optional<unsigned> flags = FlagsOf(fd); flags && (*flags & KeptFlags) != facts.flags) {
        int wanted = static_cast<int>((*flags & ~KeptFlags) | facts.flags);
        static_cast<void>(::ioctl(fd, FS_IOC_SETFLAGS, &wanted));
    }
#endif
}
