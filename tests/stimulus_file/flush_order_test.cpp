// A save traced one system call at a time: the new file is flushed to the
// disk before it takes the name, and the folder after, so that a power cut
// leaves the earlier file or the whole new one under the name. Skipping
// either flush changes nothing that a test could see without a trace.
#include "save_scenario.h"
#include "scratch_folder.h"
#include "system_features.h"

#include <gtest/gtest.h>

#include <climits>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::string ReadLink(const std::string& link)
{
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
    return length < 0 ? "" : std::string(target, static_cast<std::size_t>(length));
}

// The text at `address` in the stopped process.
std::string TextIn(pid_t process, std::uint64_t address)
{
    const int memory = ::open(("/proc/" + std::to_string(process) + "/mem").c_str(), O_RDONLY | O_CLOEXEC);
    char text[PATH_MAX] = {};
    static_cast<void>(::pread(memory, text, sizeof text - 1, static_cast<off_t>(address)));
    ::close(memory);
    return text;
}

// The calls that flush or name a file, in words: "flush the folder",
// "flush a file", "flush the file system", "link as x.bmp", "link as a
// temporary name", "rename to x.bmp"; "" for any other call.
std::string Step(const SystemCall& call, const std::string& folder)
{
    const auto descriptor = [&](std::uint64_t fd) {
        return ReadLink("/proc/" + std::to_string(call.process) + "/fd/" + std::to_string(fd));
    };
    const auto name = [&](std::uint64_t address) {
        return TextIn(call.process, address) == "x.bmp" ? "x.bmp" : "a temporary name";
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

TEST(FlushOrder, TheFileIsFlushedBeforeItTakesTheNameAndTheFolderAfter)
{
    const Account user = AsRoot() ? Nobody : TestUser();
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        const ScratchFolder scratch(user.uid, user.groups[0]);
        const std::string folder = scratch.Name();
        if (c.earlier) {
            WriteFile(folder + "/x.bmp", "earlier");
            ASSERT_EQ(::chown((folder + "/x.bmp").c_str(), user.uid, user.groups[0]), 0);
        }
        ASSERT_EQ(::chmod(folder.c_str(), c.writeOnly ? 0333 : 0755), 0);
        std::string steps;
        const std::string result = InChild([&] { EXPECT_EQ(SaveFailure(folder + "/x.bmp"), ""); }, user,
                                           [&] { return c.unnamed || TurnOff(Feature::UnnamedFiles); },
                                           [&](const SystemCall& call) {
                                               const std::string step = Step(call, folder);
                                               // A link made twice (the descriptor's own, then /proc's) is one step.
                                               if (!step.empty() && !steps.ends_with(step))
                                                   steps += (steps.empty() ? "" : ", ") + step;
                                               return Then::Go;
                                           });
        if (result == "cannot trace")
            GTEST_SKIP() << "NOT TESTED: the order of a save's flushes; this system lets no program trace another";
        if (result == "set-up refused")
            GTEST_SKIP() << "NOT TESTED: the flushes without unnamed files; this system lets no program turn off a "
                            "system call (seccomp)";
        EXPECT_EQ(result, "");
        EXPECT_EQ(steps, c.steps);
        ::chmod(folder.c_str(), 0755);
        EXPECT_EQ(ReadFile(folder + "/x.bmp"), PictureText());
    }
}

} // namespace
