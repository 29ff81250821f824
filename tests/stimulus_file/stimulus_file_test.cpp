// Writing a stimulus file: created or replaced only when complete, never
// damaging an earlier file, refusing what may not be replaced.
#include "save_scenario.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>

namespace {

TEST(StimulusFile, CreatesAndReplacesKeepingPermissions)
{
    AsRootAndAsUser([](const std::string& folder) {
        ::umask(022);
        EXPECT_EQ(SaveFailure(folder + "/new.bmp"), "");
        EXPECT_EQ(ReadFile(folder + "/new.bmp"), PictureText());
        EXPECT_EQ(StatusOf(folder + "/new.bmp").st_mode & 07777, 0644u);

        WriteFile(folder + "/old.bmp", "earlier");
        ::chmod((folder + "/old.bmp").c_str(), 0640);
        EXPECT_EQ(SaveFailure(folder + "/old.bmp"), "");
        EXPECT_EQ(ReadFile(folder + "/old.bmp"), PictureText());
        EXPECT_EQ(StatusOf(folder + "/old.bmp").st_mode & 07777, 0640u);
        EXPECT_EQ(Entries(folder), "new.bmp old.bmp") << "no temporary file left";
    });
}

TEST(StimulusFile, RelativeNamesAreInTheCurrentFolder)
{
    AsRootAndAsUser([](const std::string& folder) {
        ASSERT_EQ(::chdir(folder.c_str()), 0);
        EXPECT_EQ(SaveFailure("relative"), "");
        EXPECT_EQ(ReadFile(folder + "/relative"), PictureText());
        EXPECT_EQ(Entries(folder), "relative");
    });
}

// Names are bytes: a name that is not UTF-8 is used as it is, never turned
// into another (two such names must give two files).
TEST(StimulusFile, NamesAreUsedByteForByte)
{
    AsRootAndAsUser([](const std::string& folder) {
        const std::string e1 = "stim_\xe9.bmp", e2 = "stim_\xe8.bmp";
        EXPECT_EQ(SaveFailure(folder + "/" + e1, "stim_?.bmp", Picture()), "");
        EXPECT_EQ(SaveFailure(folder + "/" + e2, "stim_?.bmp", Picture().first(10)), "");
        EXPECT_EQ(ReadFile(folder + "/" + e1), PictureText());
        EXPECT_EQ(ReadFile(folder + "/" + e2), PictureText(10));
        EXPECT_EQ(Entries(folder), e2 + " " + e1);
    });
}

// The temporary name must fit the folder's limit whatever the name's length:
// names up to the limit itself (255 bytes here) are created and replaced.
TEST(StimulusFile, NamesOfAnyAllowedLengthAreReplaced)
{
    AsRootAndAsUser([](const std::string& folder) {
        const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
        ASSERT_GT(limit, 8);
        for (const std::size_t length :
             {std::size_t{1}, std::size_t(limit) - 7, std::size_t(limit) - 1, std::size_t(limit)}) {
            SCOPED_TRACE(length);
            // Multi-byte characters too, so that a cut could split one.
            std::string base(length, 'n');
            for (std::size_t i = 0; i + 2 <= length; i += 5)
                base.replace(i, 2, "\xc3\xa9");
            const std::string name = folder + "/" + base;
            WriteFile(name, "earlier");
            EXPECT_EQ(SaveFailure(name), "");
            EXPECT_EQ(ReadFile(name), PictureText());
            EXPECT_EQ(SaveFailure(name), "") << "twice";
            EXPECT_EQ(Entries(folder), base) << "no temporary file left";
            ::unlink(name.c_str());
        }
        const std::string tooLong = folder + "/" + std::string(std::size_t(limit) + 1, 'n');
        EXPECT_EQ(SaveFailure(tooLong, "long", Picture()),
                  "EFCreateError: ファイル long を作成できません (File name too long)");
    });
}

TEST(StimulusFile, ASymbolicLinkKeepsPointingWhereItDid)
{
    AsRootAndAsUser([](const std::string& folder) {
        ASSERT_EQ(::mkdir((folder + "/sub").c_str(), 0700), 0);
        WriteFile(folder + "/sub/target.bmp", "earlier");
        // A chain of links, one relative to its own folder.
        ASSERT_EQ(::symlink("target.bmp", (folder + "/sub/near.bmp").c_str()), 0);
        ASSERT_EQ(::symlink("sub/near.bmp", (folder + "/far.bmp").c_str()), 0);
        ASSERT_EQ(::symlink("sub/none.bmp", (folder + "/dangling.bmp").c_str()), 0);
        EXPECT_EQ(SaveFailure(folder + "/far.bmp"), "");
        EXPECT_EQ(SaveFailure(folder + "/dangling.bmp", Picture().first(3)), "");
        EXPECT_EQ(ReadFile(folder + "/sub/target.bmp"), PictureText());
        EXPECT_EQ(ReadFile(folder + "/sub/none.bmp"), PictureText(3)) << "the file a link names is created";
        for (const char* link : {"/far.bmp", "/sub/near.bmp", "/dangling.bmp"})
            EXPECT_TRUE(S_ISLNK(StatusOf(folder + link).st_mode)) << link;
        EXPECT_EQ(Entries(folder), "dangling.bmp far.bmp sub");
        EXPECT_EQ(Entries(folder + "/sub"), "near.bmp none.bmp target.bmp");

        // A link of the system's own, as /dev/stdout leads to, to a file whose
        // name is longer than the size such links state (64).
        const std::string opened = folder + "/sub/" + std::string(100, 'o') + ".bmp";
        WriteFile(opened, "earlier");
        const int fd = ::open(opened.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(SaveFailure("/proc/self/fd/" + std::to_string(fd)), "");
        ::close(fd);
        EXPECT_EQ(ReadFile(opened), PictureText());
    });
}

TEST(StimulusFile, WhatCannotBeCreatedIsRefusedWithTheNameAsGiven)
{
    AsRootAndAsUser([](const std::string& folder) {
        ASSERT_EQ(::mkdir((folder + "/folder").c_str(), 0700), 0);
        WriteFile(folder + "/read-only.bmp", "earlier");
        ::chmod((folder + "/read-only.bmp").c_str(), 0444);
        WriteFile(folder + "/file", "earlier");
        struct Case {
            std::string name;
            std::string reason;
        };
        const Case cases[] = {
            {"", "No such file or directory"},
            {folder + "/missing/x.bmp", "No such file or directory"},
            {folder + "/file/x.bmp", "Not a directory"},
            {folder + "/folder", "Is a directory"},
            {folder + "/folder/", "Is a directory"},
            {folder + "/read-only.bmp", "Permission denied"},
            // A NUL would end the name early for the file system: "x" must not be written.
            {folder + "/x" + std::string(1, '\0') + "y.bmp", "Invalid argument"},
        };
        for (const Case& c : cases)
            EXPECT_EQ(SaveFailure(c.name),
                      "EFCreateError: ファイル " + c.name + " を作成できません (" + c.reason + ")");
        EXPECT_EQ(SaveFailure(folder + "/missing/x.bmp", "typed", Picture()),
                  "EFCreateError: ファイル typed を作成できません (No such file or directory)")
            << "the message shows the name as given";
        EXPECT_EQ(ReadFile(folder + "/read-only.bmp"), "earlier") << "refused even for root";
        EXPECT_EQ(StatusOf(folder + "/read-only.bmp").st_mode & 07777, 0444u);
        EXPECT_EQ(Entries(folder), "file folder read-only.bmp");
        EXPECT_EQ(Entries(folder + "/folder"), "");
    });
}

TEST(StimulusFile, ANewFileInAFolderWithoutWritePermissionIsRefused)
{
    // Root writes anywhere: only an ordinary user is refused.
    const Account user = ::geteuid() == 0 ? Nobody : TestUser();
    const ScratchFolder folder(user.uid, user.groups[0]);
    ASSERT_EQ(::chmod(folder.Name().c_str(), 0555), 0);
    EXPECT_EQ(InChild(
                  [&] {
                      EXPECT_EQ(SaveFailure(folder.Name() + "/x.bmp", "x.bmp", Picture()),
                                "EFCreateError: ファイル x.bmp を作成できません (Permission denied)");
                  },
                  user),
              "");
    EXPECT_EQ(Entries(folder.Name()), "");
}

TEST(StimulusFile, AFullDiskFailsTheWriteAndKeepsTheEarlierFile)
{
    AsRootAndAsUser([](const std::string& folder) {
        WriteFile(folder + "/earlier.bmp", "earlier");
        // A file size limit makes writes fail as a full disk does; the signal
        // it raises must not end the program.
        const rlimit limit{4096, 4096};
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        EXPECT_EQ(SaveFailure(folder + "/earlier.bmp"), "EWriteError: ストリームへの書き込みエラー (File too large)");
        EXPECT_EQ(SaveFailure(folder + "/new.bmp"), "EWriteError: ストリームへの書き込みエラー (File too large)");
        EXPECT_EQ(ReadFile(folder + "/earlier.bmp"), "earlier");
        EXPECT_EQ(Entries(folder), "earlier.bmp") << "no partial file left";
    });
}

// Hidden files beside the name that look like the writer's temporary ones
// (a user's backup, rsync's file at work) are never touched, whatever the
// save: no program can prove that such a file is its own.
TEST(StimulusFile, HiddenFilesBesideTheNameAreNeverTouched)
{
    AsRootAndAsUser([](const std::string& folder) {
        const std::string hidden[] = {".x.bmp.backup", ".x.bmp.before", ".x.bmp.oGcae4", ".a.bmp.Xy12Zw"};
        for (const std::string& name : hidden)
            WriteFile(folder + "/" + name, "mine: " + name);
        EXPECT_EQ(SaveFailure(folder + "/x.bmp"), "") << "a new file";
        EXPECT_EQ(SaveFailure(folder + "/x.bmp"), "") << "a replaced file";
        WriteFile(folder + "/a.bmp", "earlier");
        ASSERT_EQ(::link((folder + "/a.bmp").c_str(), (folder + "/b.bmp").c_str()), 0);
        EXPECT_EQ(SaveFailure(folder + "/a.bmp"), "") << "a file written in place";
        for (const std::string& name : hidden)
            EXPECT_EQ(ReadFile(folder + "/" + name), "mine: " + name);
        EXPECT_EQ(Entries(folder), ".a.bmp.Xy12Zw .x.bmp.backup .x.bmp.before .x.bmp.oGcae4 a.bmp b.bmp x.bmp");
    });
}

// A file written in place (it has another name) that another program holds
// locked, as a reader's `flock -s` does: after a few seconds of waiting the
// save fails, naming the file and saying why, and nothing has changed.
TEST(StimulusFile, AFileLockedByAnotherProgramIsRefusedNamingIt)
{
    const ScratchFolder scratch(::geteuid(), ::getegid());
    const std::string name = scratch.Name() + "/a.bmp";
    WriteFile(name, "earlier");
    ASSERT_EQ(::link(name.c_str(), (scratch.Name() + "/b.bmp").c_str()), 0);
    const int reader = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(reader, LOCK_SH), 0);
    EXPECT_EQ(SaveFailure(name, "a.bmp", Picture()),
              "EFCreateError: ファイル a.bmp を作成できません (Locked by another program (Resource temporarily "
              "unavailable))");
    ::close(reader);
    EXPECT_EQ(ReadFile(name), "earlier");
}

// The current folder removed by another program: a save under a relative
// name says that the folder is gone.
TEST(StimulusFile, ARelativeSaveAfterItsFolderWasRemovedSaysSo)
{
    AsRootAndAsUser([](const std::string& folder) {
        ASSERT_EQ(::mkdir((folder + "/gone").c_str(), 0700), 0);
        ASSERT_EQ(::chdir((folder + "/gone").c_str()), 0);
        ASSERT_EQ(::rmdir((folder + "/gone").c_str()), 0);
        EXPECT_EQ(SaveFailure("x.bmp"),
                  "EFCreateError: ファイル x.bmp を作成できません (The folder has been deleted (No such file or "
                  "directory))");
        EXPECT_EQ(Entries(folder), "");
    });
}

// The writer follows links itself, name by name, where the kernel would
// lead: texts with "..", absolute ones, links to folders on the way; up to
// 40 links, as the kernel.
TEST(StimulusFile, LinksLeadWhereTheKernelWouldLead)
{
    AsRootAndAsUser([](const std::string& folder) {
        ASSERT_EQ(::mkdir((folder + "/sub").c_str(), 0700), 0);
        ASSERT_EQ(::symlink("../sub/up.bmp", (folder + "/sub/up-link.bmp").c_str()), 0);
        ASSERT_EQ(::symlink((folder + "/sub/absolute.bmp").c_str(), (folder + "/absolute-link.bmp").c_str()), 0);
        ASSERT_EQ(::symlink("sub", (folder + "/folder-link").c_str()), 0);
        ASSERT_EQ(::symlink("sub/", (folder + "/folder.bmp").c_str()), 0);
        for (const char* name : {"/sub/up-link.bmp", "/absolute-link.bmp", "/folder-link/through.bmp"})
            EXPECT_EQ(SaveFailure(folder + name), "") << name;
        EXPECT_EQ(Entries(folder + "/sub"), "absolute.bmp through.bmp up-link.bmp up.bmp");
        EXPECT_EQ(SaveFailure(folder + "/folder.bmp", "folder.bmp", Picture()),
                  "EFCreateError: ファイル folder.bmp を作成できません (Is a directory)");

        // A chain of 40 links is followed; one more is refused.
        WriteFile(folder + "/end.bmp", "earlier");
        std::string next = "end.bmp";
        for (int i = 1; i <= 41; ++i) {
            const std::string link = "chain" + std::to_string(i) + ".bmp";
            ASSERT_EQ(::symlink(next.c_str(), (folder + "/" + link).c_str()), 0);
            next = link;
        }
        EXPECT_EQ(SaveFailure(folder + "/chain40.bmp"), "");
        EXPECT_EQ(ReadFile(folder + "/end.bmp"), PictureText());
        EXPECT_EQ(SaveFailure(folder + "/chain41.bmp", "chain41.bmp", Picture()),
                  "EFCreateError: ファイル chain41.bmp を作成できません (Too many levels of symbolic links)");
    });
}

// A loop of links names no file: refused, and every link left as it was.
TEST(StimulusFile, ALoopOfSymbolicLinksIsRefused)
{
    AsRootAndAsUser([](const std::string& folder) {
        ASSERT_EQ(::symlink("b.bmp", (folder + "/a.bmp").c_str()), 0);
        ASSERT_EQ(::symlink("a.bmp", (folder + "/b.bmp").c_str()), 0);
        ASSERT_EQ(::symlink("self.bmp", (folder + "/self.bmp").c_str()), 0);
        for (const char* name : {"a.bmp", "self.bmp"}) {
            EXPECT_EQ(SaveFailure(folder + "/" + name, name, Picture()),
                      std::string("EFCreateError: ファイル ") + name +
                          " を作成できません (Too many levels of symbolic links)");
        }
        for (const auto& [link, target] : {std::pair{"a.bmp", "b.bmp"}, {"b.bmp", "a.bmp"}, {"self.bmp", "self.bmp"}}) {
            char points[16] = {};
            EXPECT_EQ(::readlink((folder + "/" + link).c_str(), points, sizeof points - 1),
                      ssize_t(std::strlen(target)));
            EXPECT_STREQ(points, target) << link;
        }
        EXPECT_EQ(Entries(folder), "a.bmp b.bmp self.bmp");
    });
}

} // namespace
