#include "temporary_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace {

// The folder part of a name with its slash ("" for the current folder).
std::string FolderOf(const std::string& name)
{
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// "." + the start of the target's name + "." + six random characters, no
// longer than the folder allows. The name is cut before a UTF-8 continuation
// byte so that a cut never splits a character.
std::string TemporaryName(const std::string& folder, const std::string& base, std::mt19937& random)
{
    const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    // Without an answer, the smallest limit that POSIX allows.
    const std::size_t maxLength = limit > 0 ? static_cast<std::size_t>(limit) : _POSIX_NAME_MAX;
    const std::size_t suffixLength = 8; // "." + six random characters
    std::size_t keep = std::min(base.size(), maxLength - std::min(maxLength, suffixLength + 1));
    while (keep > 0 && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80)
        --keep;
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string name = folder + "." + base.substr(0, keep) + ".";
    for (std::size_t i = 1; i < suffixLength; ++i)
        name += letters[pick(random)];
    return name;
}

} // namespace

TemporaryFile::TemporaryFile(const std::string& target, mode_t mode) : target_(target)
{
    const std::string folder = FolderOf(target);
    const std::string base = target.substr(folder.size());
    std::random_device seed;
    std::mt19937 random(seed());
    // Another program may take a name first: try others.
    for (int attempt = 0; attempt < 100; ++attempt) {
        name_ = TemporaryName(folder, base, random);
        const int fd = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (fd >= 0) {
            fd_.Reset(fd);
            return;
        }
        if (errno != EEXIST)
            break;
    }
    error_ = errno;
    name_.clear();
}

TemporaryFile::~TemporaryFile()
{
    fd_.Close();
    if (!name_.empty() && !placed_)
        ::unlink(name_.c_str());
}

int TemporaryFile::PutInPlace()
{
    if (::rename(name_.c_str(), target_.c_str()) != 0)
        return errno;
    placed_ = true;
    // The new name on the disk too; a folder that cannot be read is left as it is.
    const auto slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target_.substr(0, slash + 1);
    const FileDescriptor entries(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (entries.IsOpen())
        ::fsync(entries.Get());
    return 0;
}
