// The writer on systems without some of what it uses where it can: each
// feature turned off here in turn, the saves give the same files. And a
// disk whose writes fail: the failure says whether an earlier file is left
// as it was.
#include "save_scenario.h"
#include "scratch_folder.h"
#include "system_features.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Runs `scenario` with `feature` off, as the test's user and, as root, as
// an ordinary user too; false where the feature cannot be turned off.
bool Without(Feature feature, const std::function<void(const std::string& folder)>& scenario)
{
    std::vector<Account> accounts{TestUser()};
    if (::geteuid() == 0)
        accounts.push_back(Nobody);
    for (const Account& account : accounts) {
        const ScratchFolder folder(account.uid, account.groups[0]);
        const std::string result = InChild([&] { scenario(folder.Name()); }, account, [&] { return TurnOff(feature); });
        if (result == "set-up refused")
            return false;
        EXPECT_EQ(result, "") << NameOf(feature);
    }
    return true;
}

TEST(MissingFeatures, SavesGiveTheSameFilesWithoutEachFeature)
{
    for (const Feature feature :
         {Feature::UnnamedFiles, Feature::DescriptorLinks, Feature::Reservation, Feature::Locks}) {
        SCOPED_TRACE(NameOf(feature));
        const bool ran = Without(feature, [](const std::string& folder) {
            ::umask(022);
            EXPECT_EQ(SaveFailure(folder + "/new.bmp"), "");
            EXPECT_EQ(StatusOf(folder + "/new.bmp").st_mode & 07777, 0644u);
            WriteFile(folder + "/replaced.bmp", "earlier");
            ::chmod((folder + "/replaced.bmp").c_str(), 0640);
            EXPECT_EQ(SaveFailure(folder + "/replaced.bmp"), "");
            EXPECT_EQ(StatusOf(folder + "/replaced.bmp").st_mode & 07777, 0640u);
            WriteFile(folder + "/a.bmp", std::string(600000, 'e'));
            ASSERT_EQ(::link((folder + "/a.bmp").c_str(), (folder + "/b.bmp").c_str()), 0);
            EXPECT_EQ(SaveFailure(folder + "/a.bmp"), "") << "written in place, and cut to its new size";
            for (const char* name : {"/new.bmp", "/replaced.bmp", "/a.bmp", "/b.bmp"})
                EXPECT_EQ(ReadFile(folder + name), PictureText()) << name;

            // A limit on file sizes fails each kind of save before anything changes.
            const rlimit limit{4096, 4096};
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
            for (const char* name : {"/other.bmp", "/replaced.bmp", "/a.bmp"})
                EXPECT_EQ(SaveFailure(folder + name, BytesOf(std::string(5000, 'n'))),
                          "EWriteError: ストリームへの書き込みエラー (File too large)")
                    << name;
            EXPECT_EQ(ReadFile(folder + "/a.bmp"), PictureText());
            EXPECT_EQ(Entries(folder), "a.bmp b.bmp new.bmp replaced.bmp") << "nothing left behind";
        });
        if (!ran)
            GTEST_SKIP() << "this system lets no program turn off a system call (seccomp)";
    }
}

// A flag (chattr +d) that a new file cannot get: the earlier file is
// written in place, which keeps it.
TEST(MissingFeatures, AFlagThatANewFileCannotGetIsKeptByWritingInPlace)
{
    const Account account = TestUser();
    const ScratchFolder folder(account.uid, account.groups[0]);
    const std::string name = folder.Name() + "/flagged.bmp";
    WriteFile(name, "earlier");
    const int fd = ::open(name.c_str(), O_RDONLY);
    int flags = FS_NODUMP_FL;
    const bool flagged = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    if (!flagged)
        GTEST_SKIP() << "this file system keeps no such flags";
    const ino_t before = StatusOf(name).st_ino;
    const std::string result =
        InChild([&] { EXPECT_EQ(SaveFailure(name), ""); }, account, [] { return TurnOff(Feature::FlagChanges); });
    if (result == "set-up refused")
        GTEST_SKIP() << "this system lets no program turn off a system call (seccomp)";
    EXPECT_EQ(result, "");
    EXPECT_EQ(StatusOf(name).st_ino, before) << "written in place";
    EXPECT_EQ(ReadFile(name), PictureText());
    EXPECT_EQ(Entries(folder.Name()), "flagged.bmp");
}

// Writes that fail, as on a disk that breaks: a new file or a replacement
// fails with the earlier file whole; a file written in place fails after
// its first byte may have changed, and says that it is incomplete.
TEST(MissingFeatures, AWriteThatFailsSaysWhetherTheEarlierFileIsIncomplete)
{
    const bool ran = Without(Feature::Writes, [](const std::string& folder) {
        const std::string failed = "EWriteError: ストリームへの書き込みエラー (Input/output error)";
        EXPECT_EQ(SaveFailure(folder + "/new.bmp"), failed);
        WriteFile(folder + "/replaced.bmp", "earlier");
        EXPECT_EQ(SaveFailure(folder + "/replaced.bmp"), failed);
        EXPECT_EQ(ReadFile(folder + "/replaced.bmp"), "earlier");
        WriteFile(folder + "/a.bmp", "earlier");
        ASSERT_EQ(::link((folder + "/a.bmp").c_str(), (folder + "/b.bmp").c_str()), 0);
        EXPECT_EQ(SaveFailure(folder + "/a.bmp"),
                  "EWriteError: ストリームへの書き込みエラー (Input/output error; the file is incomplete)");
        EXPECT_EQ(Entries(folder), "a.bmp b.bmp replaced.bmp") << "nothing left behind";
    });
    if (!ran)
        GTEST_SKIP() << "this system lets no program turn off a system call (seccomp)";
}

} // namespace
