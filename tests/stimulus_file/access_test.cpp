// Access never widens: a replaced file gets exactly the earlier file's
// access list (none where it had none, whatever the folder's default says)
// and its flags; where they cannot be given to a new file, the earlier file
// is written in place.
#include "save_scenario.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// The system's form of an access list: version, then (tag, permissions,
// id) entries, little-endian.
std::string AccessList(unsigned char user, unsigned char permissions)
{
    const unsigned char list[] = {
        2,  0, 0,           0,                       // version
        1,  0, 6,           0, 255,  255,  255, 255, // owner rw
        2,  0, permissions, 0, user, 0x0F, 0,   0,   // user 0x0F00 + `user`
        4,  0, 0,           0, 255,  255,  255, 255, // group none
        16, 0, 6,           0, 255,  255,  255, 255, // mask rw
        32, 0, 0,           0, 255,  255,  255, 255, // others none
    };
    return std::string(reinterpret_cast<const char*>(list), sizeof list);
}

std::string ListOf(const std::string& name, const char* which = "system.posix_acl_access")
{
    char list[256];
    const ssize_t size = ::getxattr(name.c_str(), which, list, sizeof list);
    return size < 0 ? "none" : std::string(list, static_cast<std::size_t>(size));
}

bool SetList(const std::string& name, const std::string& list, const char* which = "system.posix_acl_access")
{
    return ::setxattr(name.c_str(), which, list.data(), list.size(), 0) == 0;
}

TEST(Access, AReplacedFileKeepsExactlyItsAccessListWhateverTheFoldersDefault)
{
    AsRootAndAsUser([](const std::string& folder) {
        ::umask(022);
        // Files made before the folder's default list: one without a list,
        // that only its owner may read, and one with its own list.
        WriteFile(folder + "/private.bmp", "earlier");
        ::chmod((folder + "/private.bmp").c_str(), 0600);
        WriteFile(folder + "/listed.bmp", "earlier");
        const std::string own = AccessList(0xA1, 4);
        // The default gives user 0x0FA2 read and write on every new file.
        if (!SetList(folder + "/listed.bmp", own) ||
            !SetList(folder, AccessList(0xA2, 6), "system.posix_acl_default")) {
            std::printf("this file system keeps no access lists: nothing to check\n");
            return;
        }
        const std::string listed = Metadata(folder + "/listed.bmp");
        for (const char* name : {"/private.bmp", "/listed.bmp", "/new.bmp"})
            EXPECT_EQ(SaveFailure(folder + name), "") << name;
        EXPECT_EQ(ListOf(folder + "/private.bmp"), "none") << "the folder's default must not widen it";
        EXPECT_EQ(StatusOf(folder + "/private.bmp").st_mode & 07777, 0600u);
        EXPECT_EQ(ListOf(folder + "/listed.bmp"), own);
        EXPECT_EQ(Metadata(folder + "/listed.bmp"), listed);
        EXPECT_NE(ListOf(folder + "/new.bmp"), "none") << "a new file takes the folder's default, as any new file";
        EXPECT_EQ(Entries(folder), "listed.bmp new.bmp private.bmp");
    });
}

int FlagsOf(const std::string& name)
{
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK);
    int flags = -1;
    ::ioctl(fd, FS_IOC_GETFLAGS, &flags);
    ::close(fd);
    return flags;
}

bool SetFlags(const std::string& name, int flags)
{
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK);
    int all = FlagsOf(name) | flags;
    const bool set = ::ioctl(fd, FS_IOC_SETFLAGS, &all) == 0;
    ::close(fd);
    return set;
}

// No dump and no access times (chattr +d +A), kept by a replacement. (Where
// a new file cannot get them: missing_features_test.cpp.)
TEST(Access, AReplacedFileKeepsItsFlags)
{
    AsRootAndAsUser([](const std::string& folder) {
        const std::string name = folder + "/flagged.bmp";
        WriteFile(name, "earlier");
        if (!SetFlags(name, FS_NODUMP_FL | FS_NOATIME_FL)) {
            std::printf("this file system keeps no such flags: nothing to check\n");
            return;
        }
        EXPECT_EQ(SaveFailure(name), "");
        EXPECT_EQ(FlagsOf(name) & (FS_NODUMP_FL | FS_NOATIME_FL), FS_NODUMP_FL | FS_NOATIME_FL);
        EXPECT_EQ(ReadFile(name), PictureText());
        EXPECT_EQ(Entries(folder), "flagged.bmp");
    });
}

} // namespace
