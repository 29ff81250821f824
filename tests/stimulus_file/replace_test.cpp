// Replacing an earlier file keeps it what it was: its owner, group, whole
// mode and hard links. Where a new file could not take its place unchanged,
// or not at all, the earlier file is written in place.
#include "save_scenario.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

TEST(Replacing, KeepsTheWholeModeOfTheEarlierFile)
{
    AsRootAndAsUser([](const std::string& folder) {
        for (const mode_t mode : {0644, 0640, 04755, 02775, 06755, 01666, 0200, 0222}) {
            const std::string name = folder + "/mode.bmp";
            WriteFile(name, "earlier");
            ASSERT_EQ(::chmod(name.c_str(), mode), 0);
            const std::string before = Metadata(name);
            SCOPED_TRACE(before);
            EXPECT_EQ(SaveFailure(name), "");
            EXPECT_EQ(Metadata(name), before);
            EXPECT_EQ(ReadFile(name), PictureText());
            EXPECT_EQ(Entries(folder), "mode.bmp");
            ::unlink(name.c_str());
        }
    });
}

TEST(Replacing, HardLinksStayLinkedToTheNewPicture)
{
    AsRootAndAsUser([](const std::string& folder) {
        WriteFile(folder + "/a.bmp", "earlier");
        ASSERT_EQ(::link((folder + "/a.bmp").c_str(), (folder + "/b.bmp").c_str()), 0);
        const std::string before = Metadata(folder + "/a.bmp");
        EXPECT_EQ(SaveFailure(folder + "/a.bmp"), "");
        EXPECT_EQ(ReadFile(folder + "/b.bmp"), PictureText());
        EXPECT_EQ(Metadata(folder + "/a.bmp"), before);
        EXPECT_EQ(StatusOf(folder + "/a.bmp").st_ino, StatusOf(folder + "/b.bmp").st_ino);
        EXPECT_EQ(Entries(folder), "a.bmp b.bmp");
    });
}

// An access control list that lets another user write the file, and an
// attribute of the user's own, stay with it.
TEST(Replacing, ExtendedAttributesStayWithTheFile)
{
    AsRootAndAsUser([](const std::string& folder) {
        const std::string name = folder + "/listed.bmp";
        WriteFile(name, "earlier");
        // The system's form of an access list: little-endian tag, permissions, id.
        const unsigned char list[] = {
            2,  0, 0, 0,                       // version
            1,  0, 6, 0, 255,  255,  255, 255, // owner rw
            2,  0, 6, 0, 0xA1, 0x0F, 0,   0,   // user 4001 rw
            4,  0, 4, 0, 255,  255,  255, 255, // group r
            16, 0, 6, 0, 255,  255,  255, 255, // mask rw
            32, 0, 4, 0, 255,  255,  255, 255, // others r
        };
        if (::setxattr(name.c_str(), "system.posix_acl_access", list, sizeof list, 0) != 0 ||
            ::setxattr(name.c_str(), "user.origin", "lab", 3, 0) != 0) {
            std::printf("this file system keeps no access lists or user attributes: nothing to check\n");
            return;
        }
        const std::string before = Metadata(name);
        EXPECT_EQ(SaveFailure(name), "");
        EXPECT_EQ(ReadFile(name), PictureText());
        EXPECT_EQ(Metadata(name), before);
        unsigned char kept[sizeof list + 8] = {};
        EXPECT_EQ(::getxattr(name.c_str(), "system.posix_acl_access", kept, sizeof kept), ssize_t(sizeof list));
        EXPECT_EQ(std::memcmp(kept, list, sizeof list), 0);
        char origin[8] = {};
        EXPECT_EQ(::getxattr(name.c_str(), "user.origin", origin, sizeof origin), 3);
        EXPECT_STREQ(origin, "lab");
        EXPECT_EQ(Entries(folder), "listed.bmp");
    });
}

// A file written in place (it has another hard link) under a limit on file
// sizes, which fails writes as a full disk does: the save fails before a
// byte changes, and the signal that the limit raises does not end the
// program.
TEST(Replacing, ASizeLimitFailsAFileWrittenInPlaceBeforeAByteChanges)
{
    AsRootAndAsUser([](const std::string& folder) {
        struct Case {
            std::size_t earlier; // bytes of the earlier file
            rlim_t limit;
        };
        // Below the earlier file and below the new picture; between the two.
        for (const Case c : {Case{7, 4096}, Case{480054, 300 * 1024}}) {
            SCOPED_TRACE(std::to_string(c.earlier) + " bytes, limit " + std::to_string(c.limit));
            const std::string earlier(c.earlier, 'e');
            WriteFile(folder + "/a.bmp", earlier);
            ASSERT_EQ(::link((folder + "/a.bmp").c_str(), (folder + "/b.bmp").c_str()), 0);
            const std::string before = Metadata(folder + "/a.bmp");
            EXPECT_EQ(InChild(
                          [&] {
                              const rlimit limit{c.limit, c.limit};
                              ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
                              EXPECT_EQ(SaveFailure(folder + "/a.bmp"),
                                        "EWriteError: ストリームへの書き込みエラー (File too large)");
                          },
                          TestUser()),
                      "");
            EXPECT_EQ(ReadFile(folder + "/a.bmp"), earlier);
            EXPECT_EQ(Metadata(folder + "/a.bmp"), before);
            EXPECT_EQ(Entries(folder), "a.bmp b.bmp");
            ::unlink((folder + "/a.bmp").c_str());
            ::unlink((folder + "/b.bmp").c_str());
        }
    });
}

TEST(Replacing, AWritableFileInAFolderWithoutWritePermissionIsWrittenInPlace)
{
    AsRootAndAsUser([](const std::string& folder) {
        WriteFile(folder + "/open.bmp", "earlier");
        ASSERT_EQ(::chmod((folder + "/open.bmp").c_str(), 0666), 0);
        WriteFile(folder + "/read-only.bmp", "earlier");
        ASSERT_EQ(::chmod((folder + "/read-only.bmp").c_str(), 0444), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        const std::string before = Metadata(folder + "/open.bmp");
        EXPECT_EQ(SaveFailure(folder + "/open.bmp"), "");
        EXPECT_EQ(ReadFile(folder + "/open.bmp"), PictureText());
        EXPECT_EQ(Metadata(folder + "/open.bmp"), before);
        EXPECT_EQ(SaveFailure(folder + "/read-only.bmp", "r", Picture()),
                  "EFCreateError: ファイル r を作成できません (Permission denied)")
            << "a read-only file stays refused";
        EXPECT_EQ(ReadFile(folder + "/read-only.bmp"), "earlier");
        EXPECT_EQ(Entries(folder), "open.bmp read-only.bmp");
    });
}

// A lab's shared folder: two members of its group save the same name in
// turn. The file stays the first one's, with its group and mode; the
// administrator's save keeps them too, by a replace.
TEST(Replacing, AnotherMembersSaveInASharedFolderKeepsTheOwner)
{
    if (!AsRoot())
        GTEST_SKIP() << NotTestedWithoutRoot("another member's save in a group's folder keeping the owner");
    const ScratchFolder lab(0, 3000);
    ASSERT_EQ(::chmod(lab.Name().c_str(), 0775), 0);
    const Account first{4001, {3000}}, second{4002, {3000}};
    const std::string shared = lab.Name() + "/shared.bmp";
    const std::string mine = lab.Name() + "/mine.bmp";

    EXPECT_EQ(InChild(
                  [&] {
                      ::umask(002);
                      EXPECT_EQ(SaveFailure(shared, Picture().first(1)), "");
                      ::umask(022);
                      EXPECT_EQ(SaveFailure(mine, Picture().first(1)), "");
                  },
                  first),
              "");
    EXPECT_EQ(Metadata(shared), "owner 4001 group 3000 mode 0664 links 1");
    EXPECT_EQ(InChild(
                  [&] {
                      EXPECT_EQ(SaveFailure(shared, Picture().first(2)), "");
                      EXPECT_EQ(SaveFailure(mine, "mine", Picture().first(2)),
                                "EFCreateError: ファイル mine を作成できません (Permission denied)")
                          << "a file the group may not write stays refused";
                  },
                  second),
              "");
    EXPECT_EQ(Metadata(shared), "owner 4001 group 3000 mode 0664 links 1");
    EXPECT_EQ(ReadFile(shared), PictureText(2));
    EXPECT_EQ(ReadFile(mine), PictureText(1));
    EXPECT_EQ(InChild([&] { EXPECT_EQ(SaveFailure(shared, Picture().first(3)), ""); }, first), "");
    EXPECT_EQ(ReadFile(shared), PictureText(3));

    const ino_t before = StatusOf(shared).st_ino;
    EXPECT_EQ(SaveFailure(shared), "");
    EXPECT_EQ(Metadata(shared), "owner 4001 group 3000 mode 0664 links 1");
    EXPECT_EQ(ReadFile(shared), PictureText());
    EXPECT_NE(StatusOf(shared).st_ino, before) << "root's save replaces the file whole";
    EXPECT_EQ(Entries(lab.Name()), "mine.bmp shared.bmp");
}

// A file mounted on the name (a container's bind-mounted file) cannot be
// renamed over (EBUSY): seen to be another mount than its folder's before
// anything is made, it is written in place, through the mount.
TEST(Replacing, AFileMountedOnTheNameIsWrittenInPlace)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to mount";
    for (const Account& account : {TestUser(), Nobody}) {
        const ScratchFolder folder(account.uid, account.groups[0]);
        const std::string source = folder.Name() + "/source.bmp", target = folder.Name() + "/target.bmp";
        WriteFile(source, "earlier");
        WriteFile(target, "covered");
        ASSERT_EQ(::chown(source.c_str(), account.uid, account.groups[0]), 0);
        const std::string before = Metadata(source);
        const auto mount = [&] { return MountOnTheName(source, target); };
        const std::string result = InChild(
            [&] {
                EXPECT_EQ(SaveFailure(target), "");
                EXPECT_EQ(ReadFile(target), PictureText());
                EXPECT_EQ(Metadata(target), before);
            },
            account, mount);
        if (result == "set-up refused")
            GTEST_SKIP() << "this system does not let the tests mount";
        EXPECT_EQ(result, "");
        EXPECT_EQ(ReadFile(source), PictureText()) << "the mounted file itself";
        EXPECT_EQ(ReadFile(target), "covered");
        EXPECT_EQ(Metadata(source), before);
        EXPECT_EQ(Entries(folder.Name()), "source.bmp target.bmp");
    }
}

} // namespace
