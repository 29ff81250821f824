/*
 * Builds a small file system with shell commands and mounts it; a failed step leaves mounted_
 * false, and the destructor then unmounts nothing.
 */
#include "disk_image.h"

#include <cstdlib>
#include <sys/stat.h>

namespace {

bool Run(const std::string& command)
{
    // A missing tool makes the shell exit with 127, so it too counts as failure.
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

} // namespace

DiskImage::DiskImage(Kind kind)
    : kind_(kind)
{
    const std::string image = "'" + scratch_.Name() + "/image'", mounted = "'" + Folder() + "'";
    // Other users pass through to the file system's folders.
    if (::chmod(scratch_.Name().c_str(), 0755) != 0 || ::mkdir(Folder().c_str(), 0755) != 0)
        return;
    // 8 MiB each.
    mounted_ = kind == Kind::Fat
                   ? Run("mkfs.fat -C " + image + " 8192") && Run("fusefat -o rw+ " + image + " " + mounted)
                   : Run("mkfs.ext4 -q -F " + image + " 8M") && Run("mount -o loop " + image + " " + mounted);
}

DiskImage::~DiskImage()
{
    // Members are destroyed after this body, so scratch_ still exists during the unmount.
    if (mounted_)
        Run((kind_ == Kind::Fat ? "fusermount -u '" : "umount '") + Folder() + "'");
}
