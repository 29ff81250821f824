// Writing a stimulus file: created or replaced only when complete, never
// damaging an earlier file, refusing what may not be replaced.
#include "save_scenario.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

std::string AsString(std::span<const std::uint8_t> bytes)
{
    return {bytes.begin(), bytes.end()};
}

TEST(StimulusFile, CreatesAndReplacesKeepingPermissions)
{
    AsRootAndAsUser([](const std::string& folder) {
        ::umask(022);
        EXPECT_EQ(SaveFailure(folder + "/new.bmp"), "");
        EXPECT_EQ(ReadFile(folder + "/new.bmp"), AsString(Picture()));
        EXPECT_EQ(StatusOf(folder + "/new.bmp").st_mode & 07777, 0644u);

        WriteFile(folder + "/old.bmp", "earlier");
        ::chmod((folder + "/old.bmp").c_str(), 0640);
        EXPECT_EQ(SaveFailure(folder + "/old.bmp"), "");
        EXPECT_EQ(ReadFile(folder + "/old.bmp"), AsString(Picture()));
        EXPECT_EQ(StatusOf(folder + "/old.bmp").st_mode & 07777, 0640u);
        EXPECT_EQ(Entries(folder), "new.bmp old.bmp") << "no temporary file left";
    });
}

TEST(StimulusFile, RelativeNamesAreInTheCurrentFolder)
{
    AsRootAndAsUser([](const std::string& folder) {
        ASSERT_EQ(::chdir(folder.c_str()), 0);
        EXPECT_EQ(SaveFailure("relative"), "");
        EXPECT_EQ(ReadFile(folder + "/relative"), AsString(Picture()));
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
        EXPECT_EQ(ReadFile(folder + "/" + e1), AsString(Picture()));
        EXPECT_EQ(ReadFile(folder + "/" + e2), AsString(Picture().first(10)));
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
        for (const std::size_t length : {std::size_t{1}, std::size_t(limit) - 7, std::size_t(limit) - 1, std::size_t(limit)}) {
            SCOPED_TRACE(length);
            // Multi-byte characters too, so that a cut could split one.
            std::string base(length, 'n');
            for (std::size_t i = 0; i + 2 <= length; i += 5)
                base.replace(i, 2, "\xc3\xa9");
            const std::string name = folder + "/" + base;
            WriteFile(name, "earlier");
            EXPECT_EQ(SaveFailure(name), "");
            EXPECT_EQ(ReadFile(name), AsString(Picture()));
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
        EXPECT_EQ(ReadFile(folder + "/sub/target.bmp"), AsString(Picture()));
        EXPECT_EQ(ReadFile(folder + "/sub/none.bmp"), AsString(Picture().first(3))) << "the file a link names is created";
        for (const char* link : {"/far.bmp", "/sub/near.bmp", "/dangling.bmp"})
            EXPECT_TRUE(S_ISLNK(StatusOf(folder + link).st_mode)) << link;
        EXPECT_EQ(Entries(folder), "dangling.bmp far.bmp sub");
        EXPECT_EQ(Entries(folder + "/sub"), "near.bmp none.bmp target.bmp");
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
            EXPECT_EQ(SaveFailure(c.name), "EFCreateError: ファイル " + c.name + " を作成できません (" + c.reason + ")");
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
    EXPECT_EQ(InChild(
                  [](const std::string& folder) {
                      ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
                      EXPECT_EQ(SaveFailure(folder + "/x.bmp", "x.bmp", Picture()),
                                "EFCreateError: ファイル x.bmp を作成できません (Permission denied)");
                      EXPECT_EQ(Entries(folder), "");
                  },
                  ::geteuid() == 0 ? OrdinaryUser : ::geteuid(), ::geteuid() == 0 ? OrdinaryGroup : ::getegid()),
              "");
}

TEST(StimulusFile, AFullDiskFailsTheWriteAndKeepsTheEarlierFile)
{
    AsRootAndAsUser([](const std::string& folder) {
        WriteFile(folder + "/earlier.bmp", "earlier");
        // A file size limit makes writes fail as a full disk does.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
        EXPECT_EQ(SaveFailure(folder + "/earlier.bmp"), "EWriteError: ストリームへの書き込みエラー (File too large)");
        EXPECT_EQ(SaveFailure(folder + "/new.bmp"), "EWriteError: ストリームへの書き込みエラー (File too large)");
        EXPECT_EQ(ReadFile(folder + "/earlier.bmp"), "earlier");
        EXPECT_EQ(Entries(folder), "earlier.bmp") << "no partial file left";
    });
}

TEST(StimulusFile, DevicesAreWrittenInPlaceAndNeverReplaced)
{
    AsRootAndAsUser([](const std::string&) {
        EXPECT_EQ(SaveFailure("/dev/full"), "EWriteError: ストリームへの書き込みエラー (No space left on device)");
        EXPECT_TRUE(S_ISCHR(StatusOf("/dev/full").st_mode));
        EXPECT_EQ(SaveFailure("/dev/null"), "");
        EXPECT_TRUE(S_ISCHR(StatusOf("/dev/null").st_mode));
    });
}

TEST(StimulusFile, APipeWithoutReaderIsRefusedInsteadOfWaiting)
{
    AsRootAndAsUser([](const std::string& folder) {
        ASSERT_EQ(::mkfifo((folder + "/pipe").c_str(), 0600), 0);
        EXPECT_EQ(SaveFailure(folder + "/pipe", "pipe", Picture()),
                  "EFCreateError: ファイル pipe を作成できません (No such device or address)");
        EXPECT_TRUE(S_ISFIFO(StatusOf(folder + "/pipe").st_mode));
    });
}

} // namespace
