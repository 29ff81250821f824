// The way a save takes, seen by the file's inode (a new one: the earlier
// file replaced whole by a rename; the same one: written in place), is
// chosen before the earlier file is touched, and no failure changes it: a
// link or rename that fails fails the save, the earlier file as it was.
#include "disk_image.h"
#include "save_scenario.h"
#include "scratch_folder.h"
#include "system_features.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A set-group-ID file of a group that is not its owner's own (a lab's), as
// such files are: a member's save replaces it whole, the bit kept, for the
// new file is given the earlier one's facts after its bytes (a write drops
// the bit); where the new file cannot get its mode (chmod refused, as some
// network shares refuse it), the file is written in place instead.
TEST(SaveWay, ASetGroupIdFileOfAnotherGroupIsReplacedWholeWhereTheNewFileGetsItsMode)
{
    if (!AsRoot())
        GTEST_SKIP() << NotTestedWithoutRoot("the way a set-group-ID file of another group is saved");
    struct Case {
        const char* what;
        Account saver;
        bool modes; // the new file's mode can be changed
        bool renamed;
    };
    for (const Case& c : {Case{"saved by its owner, a member of its group", Victim, true, true},
                          Case{"saved by root where no mode can be changed", TestUser(), false, false}}) {
        SCOPED_TRACE(c.what);
        const ScratchFolder folder(Victim.uid, Victim.groups[0]);
        const std::string name = folder.Name() + "/x.bmp";
        WriteFile(name, "earlier");
        ASSERT_EQ(::chown(name.c_str(), Victim.uid, 3000), 0);
        ASSERT_EQ(::chmod(name.c_str(), 02775), 0);
        const std::string before = Metadata(name);
        const ino_t earlier = StatusOf(name).st_ino;
        const std::string result = InChild([&] { EXPECT_EQ(SaveFailure(name), ""); }, c.saver,
                                           [&] { return c.modes || TurnOff(Feature::ModeChanges); });
        if (result == "set-up refused")
            GTEST_SKIP() << "NOT TESTED: the way a file is saved where no mode can be changed; this system lets no "
                            "program turn off a system call (seccomp)";
        EXPECT_EQ(result, "");
        EXPECT_EQ(Metadata(name), before) << "the set-group-ID bit, group and mode kept";
        EXPECT_TRUE(ReadFile(name) == PictureText());
        if (c.renamed)
            EXPECT_NE(StatusOf(name).st_ino, earlier)
                << "written in place instead of replaced whole: the new file did not show the earlier file's mode "
                   "(given before its bytes, which drop the set-group-ID bit?)";
        else
            EXPECT_EQ(StatusOf(name).st_ino, earlier)
                << "replaced by a new file that could not get the earlier file's mode";
        EXPECT_EQ(Entries(folder.Name()), "x.bmp");
    }
}

// A link or a rename that fails, as on a disk that breaks (EIO): the save
// fails with the system's reason, the earlier file as it was (never written
// in place instead) and the new file removed.
TEST(SaveWay, ALinkOrRenameThatFailsFailsTheSaveLeavingTheEarlierFile)
{
    const Account user = AsRoot() ? Nobody : TestUser();
    struct Case {
        const char* what;
        bool unnamed;
        bool earlier;
        Feature failing;
    };
    const Case cases[] = {
        {"a new file whose link fails", true, false, Feature::Links},
        {"a new file whose rename fails, without unnamed files", false, false, Feature::Renames},
        {"a replaced file whose link to a hidden name fails", true, true, Feature::Links},
        {"a replaced file whose rename fails", true, true, Feature::Renames},
        {"a replaced file whose rename fails, without unnamed files", false, true, Feature::Renames},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchFolder folder(user.uid, user.groups[0]);
        const std::string name = folder.Name() + "/x.bmp";
        if (c.earlier)
            WriteFileOf(user, name, "earlier");
        const ino_t earlier = StatusOf(name).st_ino;
        const std::string result = InChild(
            [&] {
                EXPECT_EQ(SaveFailure(name, "x", Picture()),
                          "EFCreateError: ファイル x を作成できません (Input/output error)");
            },
            user, [&] { return (c.unnamed || TurnOff(Feature::UnnamedFiles)) && TurnOff(c.failing, EIO); });
        if (result == "set-up refused")
            GTEST_SKIP() << "NOT TESTED: failed links and renames; this system lets no program turn off a system call "
                            "(seccomp)";
        EXPECT_EQ(result, "");
        if (c.earlier) {
            EXPECT_TRUE(ReadFile(name) == "earlier") << "the earlier file was written although its replacement failed";
            EXPECT_EQ(StatusOf(name).st_ino, earlier);
        }
        EXPECT_EQ(Entries(folder.Name()), c.earlier ? "x.bmp" : "") << "the new file left behind";
    }

    // Where the new file cannot be removed either, the message says where it
    // stays.
    const ScratchFolder folder(user.uid, user.groups[0]);
    const std::string name = folder.Name() + "/x.bmp";
    WriteFileOf(user, name, "earlier");
    const std::string result = InChild(
        [&] {
            const std::string failure = SaveFailure(name, "x", Picture());
            const std::string entries = Entries(folder.Name());
            const std::string left = entries.substr(0, entries.find(' '));
            EXPECT_TRUE(left.starts_with(".x.bmp.")) << entries;
            EXPECT_EQ(failure, "EFCreateError: ファイル x を作成できません (The new file could not be removed and "
                               "stays as " +
                                   left + " (Input/output error))");
        },
        user, [] { return TurnOff(Feature::Renames, EIO) && TurnOff(Feature::Removals, EIO); });
    if (result == "set-up refused")
        GTEST_SKIP() << "NOT TESTED: failed removals; this system lets no program turn off a system call (seccomp)";
    EXPECT_EQ(result, "");
    EXPECT_TRUE(ReadFile(name) == "earlier");
}

// A folder that lets no name go (chattr +a), on an ext4 file system made
// for the test: no rename over the earlier file, no removal of a hidden
// name. Seen before anything is made: a new file is linked in whole from an
// unnamed one, an earlier file written in place, and nothing is left
// behind; without unnamed files a new file is refused.
TEST(SaveWay, AnAppendOnlyFolderGetsWholeFilesAndNoCopies)
{
    if (!AsRoot())
        GTEST_SKIP() << NotTestedWithoutRoot("saves in an append-only folder (it needs a file system mounted)");
    const DiskImage disk(DiskImage::Kind::Ext4);
    if (!disk.Mounted())
        GTEST_SKIP() << "NOT TESTED: saves in an append-only folder; could not make and mount an ext4 file system "
                        "(mkfs.ext4, mount -o loop)";
    for (const Account& user : {TestUser(), Nobody}) {
        SCOPED_TRACE("as uid " + std::to_string(user.uid));
        const std::string folder = disk.Folder() + "/append-only-" + std::to_string(user.uid);
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
        ASSERT_EQ(::chown(folder.c_str(), user.uid, user.groups[0]), 0);
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int flags = FS_APPEND_FL;
        ASSERT_EQ(::ioctl(fd, FS_IOC_SETFLAGS, &flags), 0) << std::strerror(errno);
        ::close(fd);
        const std::string name = folder + "/x.bmp";
        EXPECT_EQ(InChild(
                      [&] {
                          for (const std::size_t size : {Picture().size(), std::size_t(1000), Picture().size()}) {
                              EXPECT_EQ(SaveFailure(name, Picture().first(size)), "") << size;
                              EXPECT_TRUE(ReadFile(name) == PictureText(size)) << size;
                              EXPECT_EQ(Entries(folder), "x.bmp") << "a copy left behind";
                          }
                      },
                      user),
                  "");
        const ino_t first = StatusOf(name).st_ino;
        const std::string result = InChild(
            [&] {
                EXPECT_EQ(SaveFailure(folder + "/new.bmp", "new", Picture()),
                          "EFCreateError: ファイル new を作成できません (Operation not permitted)");
                EXPECT_EQ(SaveFailure(name, Picture().first(10)), "");
            },
            user, [] { return TurnOff(Feature::UnnamedFiles); });
        if (result != "set-up refused") {
            EXPECT_EQ(result, "");
        }
        EXPECT_TRUE(ReadFile(name) == PictureText(result == "set-up refused" ? Picture().size() : 10));
        EXPECT_EQ(StatusOf(name).st_ino, first) << "written in place";
        EXPECT_EQ(Entries(folder), "x.bmp") << "a copy left behind";
    }
}

} // namespace
