// The new file that is to take the name, traced while a save makes and
// writes it: the saver's alone while the new bytes go in, for a private
// earlier file's picture is private too; and made only under a name that
// nothing holds, so that a file planted there is never opened or written.
#include "save_scenario.h"
#include "scratch_folder.h"
#include "system_features.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::string Mode(mode_t mode)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04o", unsigned(mode & 07777));
    return text;
}

TEST(TemporaryFile, IsTheSaversAloneWhileThePictureIsWritten)
{
    const Account user = AsRoot() ? Nobody : TestUser();
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "an unnamed new file" : "a new file under a hidden name");
        const ScratchFolder scratch(user.uid, user.groups[0]);
        const std::string name = scratch.Name() + "/x.bmp";
        WriteFileOf(user, name, "private");
        ASSERT_EQ(::chmod(name.c_str(), 0600), 0);
        const ino_t earlier = StatusOf(name).st_ino;
        // The mode of the file that each write goes to, seen before the write.
        std::set<std::string> modes;
        const std::string result = InChild(
            [&] {
                ::umask(022);
                EXPECT_EQ(SaveFailure(name), "");
            },
            user, [&] { return unnamed || TurnOff(Feature::UnnamedFiles); },
            [&](const SystemCall& call) {
                struct stat status {};
                if (call.number == SYS_pwrite64 &&
                    ::stat(DescriptorAt(call, call.arguments[0]).c_str(), &status) == 0 && status.st_ino != earlier)
                    modes.insert(Mode(status.st_mode));
                return Then::Go;
            });
        if (result == "cannot trace")
            GTEST_SKIP() << "NOT TESTED: the new file's mode while it is written; this system lets no program trace "
                            "another";
        if (result == "set-up refused")
            GTEST_SKIP() << "NOT TESTED: the mode of a new file under a hidden name; this system lets no program turn "
                            "off a system call (seccomp)";
        EXPECT_EQ(result, "");
        ASSERT_FALSE(modes.empty()) << "no write into a new file seen";
        for (const std::string& mode : modes)
            EXPECT_EQ(mode, "0600") << "while the picture of a private file was written, the new file had mode " << mode
                                    << ": others could read it";
        EXPECT_EQ(Metadata(name), "owner " + std::to_string(user.uid) + " group " + std::to_string(user.groups[0]) +
                                      " mode 0600 links 1");
    }
}

// The name that a call about to run makes for the new file, where it is a
// hidden name for x.bmp: open(O_CREAT) of a named new file, link of an
// unnamed one; "" for any other call.
std::string HiddenNameMadeBy(const SystemCall& call)
{
    std::string name;
    if (call.number == SYS_openat && (call.arguments[2] & O_CREAT))
        name = TextAt(call, call.arguments[1]);
    else if (call.number == SYS_linkat)
        name = TextAt(call, call.arguments[3]);
    return name.starts_with(".x.bmp.") ? name : "";
}

// A file under the very name that the save is about to make (a user's own,
// an rsync's, an attacker's bet): the save takes another name, and the file
// stays as it was.
TEST(TemporaryFile, AFilePlantedUnderItsNameIsNeverOpened)
{
    const Account user = AsRoot() ? Nobody : TestUser();
    struct Case {
        const char* what;
        bool unnamed;
        bool earlier;
    };
    for (const Case c :
         {Case{"a new file under a hidden name", false, false}, Case{"a replacement under a hidden name", false, true},
          Case{"an unnamed replacement given a hidden name", true, true}}) {
        SCOPED_TRACE(c.what);
        const ScratchFolder scratch(user.uid, user.groups[0]);
        const std::string folder = scratch.Name();
        if (c.earlier)
            WriteFileOf(user, folder + "/x.bmp", "earlier");
        std::string planted;
        ino_t plantedFile = 0;
        const std::string result = InChild([&] { EXPECT_EQ(SaveFailure(folder + "/x.bmp"), ""); }, user,
                                           [&] { return c.unnamed || TurnOff(Feature::UnnamedFiles); },
                                           [&](const SystemCall& call) {
                                               if (planted.empty() && !(planted = HiddenNameMadeBy(call)).empty()) {
                                                   WriteFileOf(user, folder + "/" + planted, "planted");
                                                   plantedFile = StatusOf(folder + "/" + planted).st_ino;
                                               }
                                               return Then::Go;
                                           });
        if (result == "cannot trace")
            GTEST_SKIP() << "NOT TESTED: a file planted under the new file's name; this system lets no program trace "
                            "another";
        if (result == "set-up refused")
            GTEST_SKIP() << "NOT TESTED: a file planted under a named new file's name; this system lets no program "
                            "turn off a system call (seccomp)";
        EXPECT_EQ(result, "");
        ASSERT_FALSE(planted.empty()) << "no hidden name made";
        EXPECT_EQ(ReadFile(folder + "/" + planted), "planted")
            << "a file planted under the new file's name was opened and written instead of refused (O_EXCL)";
        EXPECT_EQ(StatusOf(folder + "/" + planted).st_ino, plantedFile);
        EXPECT_TRUE(ReadFile(folder + "/x.bmp") == PictureText());
        EXPECT_EQ(Entries(folder), planted + " x.bmp");
    }
}

} // namespace
