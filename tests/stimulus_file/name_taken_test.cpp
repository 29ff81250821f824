// Another program makes a file under the name while a save makes a new one
// there: the new file takes the name only where it is still free, whichever
// way the file system offers (a link of an unnamed file, a rename that
// replaces nothing, a hard link and then the removal of its hidden name),
// so that a file the save never looked at is never replaced. The save
// starts over and finds that file as an earlier one: here a read-only file,
// which it refuses, so that the test sees it untouched.
#include "save_scenario.h"
#include "scratch_folder.h"
#include "system_features.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Whether the call about to run gives a file the name x.bmp.
bool NamesTheTarget(const SystemCall& call)
{
    return (call.number == SYS_linkat || call.number == SYS_renameat || call.number == SYS_renameat2) &&
           TextAt(call, call.arguments[3]) == "x.bmp";
}

bool TurnedOff(const std::vector<Feature>& features)
{
    for (const Feature feature : features) {
        if (!TurnOff(feature))
            return false;
    }
    return true;
}

TEST(NameTakenDuringTheSave, ANewFileNeverReplacesAFileMadeUnderItsName)
{
    const Account user = AsRoot() ? Nobody : TestUser();
    struct Way {
        const char* what;
        std::vector<Feature> off;
        // Whether a file planted under the name is to be seen. Where neither
        // a rename that replaces nothing nor a hard link is to be had (FAT
        // through FUSE), the kernel's own look for the name before each try
        // is all that guards it, and seccomp answers in the kernel's place:
        // that way is tried for its picture alone.
        bool raced;
    };
    const Way ways[] = {
        {"an unnamed new file, linked to the name", {}, true},
        {"an unnamed new file, linked through /proc (before Linux 6.10)", {Feature::DescriptorLinks}, true},
        {"a named new file, renamed where nothing has the name (RENAME_NOREPLACE)", {Feature::UnnamedFiles}, true},
        {"a named new file, without RENAME_NOREPLACE: linked to the name, its own name removed",
         {Feature::UnnamedFiles, Feature::NoReplace},
         true},
        {"a named new file, without RENAME_NOREPLACE and hard links: renamed",
         {Feature::UnnamedFiles, Feature::NoReplace, Feature::Links},
         false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        {
            const ScratchFolder scratch(user.uid, user.groups[0]);
            const std::string name = scratch.Name() + "/x.bmp";
            const std::string result = InChild(
                [&] {
                    ::umask(022);
                    EXPECT_EQ(SaveFailure(name), "");
                },
                user, [&] { return TurnedOff(way.off); });
            if (result == "set-up refused")
                GTEST_SKIP() << "NOT TESTED: the ways of naming a new file; this system lets no program turn off a "
                                "system call (seccomp)";
            EXPECT_EQ(result, "");
            EXPECT_TRUE(ReadFile(name) == PictureText());
            EXPECT_EQ(Metadata(name), "owner " + std::to_string(user.uid) + " group " + std::to_string(user.groups[0]) +
                                          " mode 0644 links 1");
            EXPECT_EQ(Entries(scratch.Name()), "x.bmp") << "the new file's hidden name left behind";
        }
        if (!way.raced)
            continue;
        // Planted just before the call that would name the new file.
        const ScratchFolder scratch(user.uid, user.groups[0]);
        const std::string name = scratch.Name() + "/x.bmp";
        ino_t planted = 0;
        const std::string result = InChild(
            [&] {
                EXPECT_EQ(SaveFailure(name, "x", Picture()),
                          "EFCreateError: ファイル x を作成できません (Permission denied)");
            },
            user, [&] { return TurnedOff(way.off); },
            [&](const SystemCall& call) {
                if (planted == 0 && NamesTheTarget(call)) {
                    WriteFileOf(user, name, "planted");
                    EXPECT_EQ(::chmod(name.c_str(), 0444), 0);
                    planted = StatusOf(name).st_ino;
                }
                return Then::Go;
            });
        if (result == "cannot trace")
            GTEST_SKIP() << "NOT TESTED: a file made under the name before the new file takes it; this system lets "
                            "no program trace another";
        EXPECT_EQ(result, "");
        ASSERT_NE(planted, 0u) << "no call gave the new file the name";
        EXPECT_TRUE(ReadFile(name) == "planted")
            << "a file made under the name while the save ran was replaced by the new file: the name must be given "
               "only where it is still free";
        EXPECT_EQ(StatusOf(name).st_ino, planted);
        EXPECT_EQ(Entries(scratch.Name()), "x.bmp") << "the new file left behind";
    }
}

// A hard link's second step failing: the new file's own name stays (here
// the tracer fails its removal with EINTR, as a call that a signal
// interrupts). The picture would keep a second name, and with it every
// later save would write it in place: the link is taken back and the save
// fails, leaving nothing.
TEST(NameTakenDuringTheSave, ALinkedNewFileWhoseOwnNameStaysGivesTheNameBack)
{
    const Account user = AsRoot() ? Nobody : TestUser();
    const ScratchFolder scratch(user.uid, user.groups[0]);
    bool linked = false, interrupted = false;
    const std::string result = InChild(
        [&] {
            EXPECT_EQ(SaveFailure(scratch.Name() + "/x.bmp", "x", Picture()),
                      "EFCreateError: ファイル x を作成できません (Interrupted system call)");
        },
        user,
        [] {
            return TurnedOff({Feature::UnnamedFiles, Feature::NoReplace});
        },
        [&](const SystemCall& call) {
            linked = linked || (call.number == SYS_linkat && NamesTheTarget(call));
            if (!linked || interrupted || call.number != SYS_unlinkat ||
                !TextAt(call, call.arguments[1]).starts_with(".x.bmp."))
                return Then::Go;
            interrupted = true;
            return Then::Interrupt;
        });
    if (result == "cannot trace" || result == "cannot interrupt")
        GTEST_SKIP() << "NOT TESTED: a hard-linked new file whose own name stays; this system lets no program trace "
                        "another, or change its calls";
    if (result == "set-up refused")
        GTEST_SKIP() << "NOT TESTED: a hard-linked new file whose own name stays; this system lets no program turn "
                        "off a system call (seccomp)";
    EXPECT_TRUE(interrupted) << "no removal of the new file's own name seen after its link";
    EXPECT_EQ(result, "");
    EXPECT_EQ(Entries(scratch.Name()), "") << "the picture left under the name, or its hidden name left";
}

} // namespace
