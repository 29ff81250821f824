// A save traced one system call at a time: the new file is flushed to the
// disk before it takes the name, and the folder after, so that a power cut
// leaves the earlier file or the whole new one under the name. Skipping
// either flush changes nothing that a test could see without a trace; nor
// does skipping the flush of a file written in place.
#include "disk_image.h"
#include "save_scenario.h"
#include "scratch_folder.h"
#include "system_features.h"

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The calls that flush or name a file, in words: "flush the folder",
// "flush a file", "flush the file system", "link as x.bmp", "link as a
// temporary name", "rename to x.bmp"; "" for any other call.
std::string Step(const SystemCall& call, const std::string& folder)
{
    const auto descriptor = [&](std::uint64_t fd) { return LinkText(DescriptorAt(call, fd)); };
    const auto name = [&](std::uint64_t address) {
        return TextAt(call, address) == "x.bmp" ? "x.bmp" : "a temporary name";
    };
    switch (call.number) {
    case SYS_fsync:
    case SYS_fdatasync:
        return descriptor(call.arguments[0]) == folder ? "flush the folder" : "flush a file";
    case SYS_syncfs:
        return "flush the file system";
    case SYS_linkat:
        return std::string("link as ") + name(call.arguments[3]);
    case SYS_renameat:
    case SYS_renameat2:
        return std::string("rename to ") + name(call.arguments[3]);
    default:
        return "";
    }
}

struct Case {
    const char* what;
    bool unnamed;   // with unnamed files (O_TMPFILE)
    bool earlier;   // an earlier file replaced
    bool writeOnly; // a folder that its owner may write but not read
    const char* steps;
};

// A folder that its user cannot read cannot be opened to be flushed: the
// whole file system is flushed instead.
const Case Cases[] = {
    {"a new file", true, false, false, "flush a file, link as x.bmp, flush the folder"},
    {"a replaced file", true, true, false, "flush a file, link as a temporary name, rename to x.bmp, flush the folder"},
    {"a new file, without unnamed files", false, false, false, "flush a file, rename to x.bmp, flush the folder"},
    {"a replaced file, without unnamed files", false, true, false, "flush a file, rename to x.bmp, flush the folder"},
    {"a new file in a write-only folder", true, false, true, "flush a file, link as x.bmp, flush the file system"},
};

// The steps of a save of `folder`/x.bmp by `user`, traced, after `setUp`
// in the child; or why they could not be traced, as a reason to skip.
struct Traced {
    std::string steps;
    std::string untested;
};

Traced StepsOf(const std::string& folder, const Account& user, const std::function<bool()>& setUp)
{
    Traced traced;
    const std::string result = InChild([&] { EXPECT_EQ(SaveFailure(folder + "/x.bmp"), ""); }, user, setUp,
                                       [&](const SystemCall& call) {
                                           const std::string step = Step(call, folder);
                                           // A link made twice (the descriptor's own, then /proc's) is one step.
                                           if (!step.empty() && !traced.steps.ends_with(step))
                                               traced.steps += (traced.steps.empty() ? "" : ", ") + step;
                                           return Then::Go;
                                       });
    if (result == "cannot trace")
        traced.untested = "NOT TESTED: the order of a save's flushes; this system lets no program trace another";
    else if (result == "set-up refused")
        traced.untested = "NOT TESTED: the flushes without unnamed files, or of a file mounted on its name; this "
                          "system lets no program turn off a system call (seccomp) or mount";
    else
        EXPECT_EQ(result, "");
    return traced;
}

TEST(FlushOrder, TheFileIsFlushedBeforeItTakesTheNameAndTheFolderAfter)
{
    const Account user = AsRoot() ? Nobody : TestUser();
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        const ScratchFolder scratch(user.uid, user.groups[0]);
        const std::string folder = scratch.Name();
        if (c.earlier)
            WriteFileOf(user, folder + "/x.bmp", "earlier");
        ASSERT_EQ(::chmod(folder.c_str(), c.writeOnly ? 0333 : 0755), 0);
        const Traced traced = StepsOf(folder, user, [&] { return c.unnamed || TurnOff(Feature::UnnamedFiles); });
        if (!traced.untested.empty())
            GTEST_SKIP() << traced.untested;
        EXPECT_EQ(traced.steps, c.steps);
        ::chmod(folder.c_str(), 0755);
        EXPECT_EQ(ReadFile(folder + "/x.bmp"), PictureText());
    }
}

// A file written in place (it has another hard link; on FAT, which has
// none, a file mounted on its name) is flushed before the save succeeds.
TEST(FlushOrder, AFileWrittenInPlaceIsFlushedBeforeTheSaveSucceeds)
{
    const Account user = AsRoot() ? Nobody : TestUser();
    {
        SCOPED_TRACE("a file with another hard link");
        const ScratchFolder scratch(user.uid, user.groups[0]);
        const std::string name = scratch.Name() + "/x.bmp";
        WriteFileOf(user, name, "earlier");
        ASSERT_EQ(::link(name.c_str(), (scratch.Name() + "/b.bmp").c_str()), 0);
        const Traced traced = StepsOf(scratch.Name(), user, {});
        if (!traced.untested.empty())
            GTEST_SKIP() << traced.untested;
        EXPECT_EQ(traced.steps, "flush a file") << "the write in place is flushed before the save succeeds";
        EXPECT_TRUE(ReadFile(scratch.Name() + "/b.bmp") == PictureText());
    }
    SCOPED_TRACE("a file on FAT mounted on its name");
    if (!AsRoot() || ::access("/dev/fuse", R_OK | W_OK) != 0)
        GTEST_SKIP() << "NOT TESTED: the flush of a write in place on FAT; needs root and FUSE (/dev/fuse)";
    const DiskImage disk(DiskImage::Kind::Fat);
    if (!disk.Mounted())
        GTEST_SKIP() << "NOT TESTED: the flush of a write in place on FAT; could not make and mount a FAT file "
                        "system (mkfs.fat, fusefat)";
    // As large as the picture: fusefat's writes fail past the end of a file
    // that it did not write in one go.
    const std::string name = disk.Folder() + "/x.bmp";
    WriteFile(name, std::string(Picture().size(), 'e'));
    const Traced traced = StepsOf(disk.Folder(), TestUser(), [&] { return MountOnTheName(name, name); });
    if (!traced.untested.empty())
        GTEST_SKIP() << traced.untested;
    EXPECT_EQ(traced.steps, "flush a file") << "the write in place is flushed before the save succeeds";
    EXPECT_TRUE(ReadFile(name) == PictureText());
}

} // namespace
