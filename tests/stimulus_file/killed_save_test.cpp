// A save killed (SIGKILL, as a crash would end it): the name holds the
// earlier file or the new picture, each whole, except that a file written in
// place may be part new, part old. Nothing else is left but, where there are
// no unnamed files (or in the moment between naming the new file and the
// rename), the new file under its temporary name, which stays: no save
// deletes a name that it did not make.
#include "save_scenario.h"
#include "scratch_folder.h"
#include "system_features.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <map>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

struct Kind {
    const char* what;
    std::string earlier; // empty: none
    bool linked;         // another name b.bmp: written in place
};

// The earlier file in place is as large as the new picture, so that a kill
// during its write leaves the new bytes up to some point and the old after.
const Kind Kinds[] = {
    {"a new file", "", false},
    {"a replaced file", "earlier", false},
    {"a file written in place", std::string(480054, 'e'), true},
};

// A folder in memory (a tmpfs), where flushing costs nothing, holding x.bmp
// as `kind` has it before each save.
struct Scene {
    explicit Scene(const Kind& kind)
        : kind(kind)
    {
    }
    void SetUp() const
    {
        std::istringstream names(Entries(folder));
        for (std::string name; names >> name;)
            ::unlink((folder + "/" + name).c_str());
        if (!kind.earlier.empty())
            WriteFile(name, kind.earlier);
        if (kind.linked)
            ::link(name.c_str(), (folder + "/b.bmp").c_str());
    }
    // What the name holds: "earlier", "new", "none", "torn" (a write in
    // place cut short: new bytes, then old ones) or anything else.
    std::string Outcome() const
    {
        const std::string left = ReadFile(name);
        if (left == kind.earlier)
            return "earlier";
        if (left == PictureText())
            return "new";
        if (left == "(unreadable)" && kind.earlier.empty())
            return "none";
        const std::size_t cut = left.find_first_not_of(PictureText(1));
        if (kind.linked && left.size() == kind.earlier.size() && left.substr(cut) == kind.earlier.substr(cut))
            return "torn";
        return std::to_string(left.size()) + " bytes, starting " + left.substr(0, 20);
    }
    // How many names besides x.bmp (and b.bmp) are temporary names for
    // x.bmp; any other name is added to `strange`.
    int Leftovers(std::string& strange) const
    {
        std::istringstream names(Entries(folder));
        int leftovers = 0;
        for (std::string entry; names >> entry;) {
            if (entry == "x.bmp" || (kind.linked && entry == "b.bmp"))
                continue;
            if (entry.size() == std::string(".x.bmp.").size() + 6 && entry.starts_with(".x.bmp."))
                ++leftovers;
            else
                strange += entry + " ";
        }
        return leftovers;
    }

    const Kind& kind;
    const ScratchFolder scratch{::geteuid(), ::getegid(), "/dev/shm"};
    const std::string folder = scratch.Name();
    const std::string name = folder + "/x.bmp";
};

// Killed before each of its system calls in turn (traced): the outcome at
// every point where a crash could strike. The next save succeeds and leaves
// what the killed one left beside the name.
TEST(KilledSave, BeforeAnySystemCallLeavesTheEarlierFileOrTheNewOne)
{
    for (const bool unnamed : {true, false}) {
        for (const Kind& kind : Kinds) {
            if (!unnamed && kind.linked)
                continue; // written in place: no new file at all
            SCOPED_TRACE(std::string(kind.what) + (unnamed ? "" : ", without unnamed files"));
            const Scene scene(kind);
            const auto save = [&] {
                if (!unnamed && !TurnOff(Feature::UnnamedFiles))
                    return;
                SaveFailure(scene.name);
            };
            scene.SetUp();
            const int calls = SystemCallsOf(save, TestUser());
            int leftovers = 0;
            for (int k = 0; k < calls; ++k) {
                SCOPED_TRACE("killed before system call " + std::to_string(k));
                scene.SetUp();
                const std::string result = InChild(save, TestUser(), {}, [k](const SystemCall& call) {
                    return call.index == k ? Then::Kill : Then::Go;
                });
                if (result == "cannot trace")
                    GTEST_SKIP() << "NOT TESTED: saves killed at each system call; this system lets no program "
                                    "trace another (an emulator)";
                EXPECT_TRUE(result == "killed" || result.empty()) << result;
                const std::string outcome = scene.Outcome();
                EXPECT_TRUE(outcome == "earlier" || outcome == "new" || outcome == "none") << outcome;
                std::string strange;
                const int left = scene.Leftovers(strange);
                EXPECT_EQ(strange, "");
                leftovers += left;

                EXPECT_EQ(SaveFailure(scene.name), "") << "the next save";
                EXPECT_EQ(ReadFile(scene.name), PictureText());
                EXPECT_EQ(scene.Leftovers(strange), left) << "the next save removes nothing that it did not make";
            }
            // With unnamed files, a new file is never left behind, and a
            // replacement only when killed between its naming and the rename.
            if (unnamed) {
                EXPECT_LE(leftovers, kind.earlier.empty() || kind.linked ? 0 : 1);
            } else {
                EXPECT_GT(leftovers, 0) << "no kill reached the named temporary file";
            }
        }
    }
}

// Killed at random moments, untraced, as a crash strikes: also in the middle
// of a system call, where one write of the whole picture in place can be cut
// short. A new or replaced file is still whole or absent; a file written in
// place may be torn, as docs/saving.md says, and the count is printed.
TEST(KilledSave, AtRandomMomentsLeavesWholeFilesOrATornWriteInPlace)
{
    using namespace std::chrono;
    std::mt19937 random(20240611);
    for (const Kind& kind : Kinds) {
        SCOPED_TRACE(kind.what);
        const Scene scene(kind);
        const auto saveInChild = [&] {
            std::fflush(stdout);
            const pid_t child = ::fork();
            if (child == 0) {
                SaveFailure(scene.name);
                ::_exit(0);
            }
            return child;
        };
        // How long a save takes here: the kills fall within it.
        scene.SetUp();
        const auto start = steady_clock::now();
        ::waitpid(saveInChild(), nullptr, 0);
        const auto span = duration_cast<microseconds>(steady_clock::now() - start);
        std::uniform_int_distribution<long> moment(0, span.count());
        std::map<std::string, int> outcomes;
        for (int round = 0; round < 200; ++round) {
            scene.SetUp();
            const pid_t child = saveInChild();
            std::this_thread::sleep_for(microseconds(moment(random)));
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            const std::string outcome = scene.Outcome();
            ++outcomes[outcome];
            EXPECT_TRUE(outcome == "earlier" || outcome == "new" || outcome == "none" || outcome == "torn") << outcome;
            std::string strange;
            scene.Leftovers(strange);
            EXPECT_EQ(strange, "");
        }
        std::printf("%s, 200 saves killed within %ld µs:", kind.what, long(span.count()));
        for (const auto& [outcome, count] : outcomes)
            std::printf(" %s %d", outcome.c_str(), count);
        std::printf("\n");
    }
}

// A link to nothing: the save makes the file that the link names, whole, as
// any new file; killed at any point, it leaves no empty or partial file
// there, and the link stays.
TEST(KilledSave, ThroughALinkToNothingLeavesNoEmptyFile)
{
    const ScratchFolder scratch(::geteuid(), ::getegid(), "/dev/shm");
    const std::string link = scratch.Name() + "/x.bmp", target = scratch.Name() + "/target.bmp";
    ASSERT_EQ(::symlink("target.bmp", link.c_str()), 0);
    const auto save = [&] { SaveFailure(link); };
    const int calls = SystemCallsOf(save, TestUser());
    for (int k = 0; k < calls; ++k) {
        SCOPED_TRACE("killed before system call " + std::to_string(k));
        ::unlink(target.c_str());
        const std::string result = InChild(
            save, TestUser(), {}, [k](const SystemCall& call) { return call.index == k ? Then::Kill : Then::Go; });
        if (result == "cannot trace")
            GTEST_SKIP() << "NOT TESTED: saves through a link killed at each system call; this system lets no program "
                            "trace another (an emulator)";
        const std::string left = ReadFile(target);
        EXPECT_TRUE(left == "(unreadable)" || left == PictureText()) << left.size() << " bytes";
        EXPECT_TRUE(S_ISLNK(StatusOf(link).st_mode));
        EXPECT_EQ(Entries(scratch.Name()), left == PictureText() ? "target.bmp x.bmp" : "x.bmp");
    }
}

} // namespace
