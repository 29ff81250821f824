// A save killed at any one of its system calls (SIGKILL, as a crash would
// end it): the name holds the earlier file or the new picture, each whole,
// and nothing else is left but, where there are no unnamed files (or in the
// moment between naming the new file and the rename), the new file under a
// temporary name, which the next save of that name removes.
#include "save_scenario.h"
#include "scratch_folder.h"
#include "system_features.h"

#include <gtest/gtest.h>

#include <sstream>
#include <unistd.h>

namespace {

struct Kind {
    const char* what;
    std::string earlier; // empty: none
    bool linked;         // another name b.bmp: written in place
};

// The earlier file in place is as large as the new picture, so that the
// one write that changes it leaves the old or the new bytes.
const Kind Kinds[] = {
    {"a new file", "", false},
    {"a replaced file", "earlier", false},
    {"a file written in place", std::string(480054, 'e'), true},
};

// How many names in `folder` besides `expected` are temporary names for
// x.bmp; any other name is added to `strange`.
int LeftoversIn(const std::string& folder, const std::string& expected, std::string& strange)
{
    std::istringstream names(Entries(folder));
    int leftovers = 0;
    for (std::string name; names >> name;) {
        if ((" " + expected + " ").find(" " + name + " ") != std::string::npos)
            continue;
        if (name.size() == std::string(".x.bmp.").size() + 6 && name.starts_with(".x.bmp."))
            ++leftovers;
        else
            strange += name + " ";
    }
    return leftovers;
}

TEST(KilledSave, LeavesTheEarlierFileOrTheNewOneAndTheNextSaveCleansUp)
{
    for (const bool unnamed : {true, false}) {
        for (const Kind& kind : Kinds) {
            if (!unnamed && kind.linked)
                continue; // written in place: no new file at all
            SCOPED_TRACE(std::string(kind.what) + (unnamed ? "" : ", without unnamed files"));
            // In memory (a tmpfs), where flushing costs nothing: hundreds of saves.
            const ScratchFolder scratch(::geteuid(), ::getegid(), "/dev/shm");
            const std::string folder = scratch.Name(), name = folder + "/x.bmp";
            const std::string names = kind.linked ? "b.bmp x.bmp" : "x.bmp";
            const auto setUp = [&] {
                ::unlink(name.c_str());
                ::unlink((folder + "/b.bmp").c_str());
                if (!kind.earlier.empty())
                    WriteFile(name, kind.earlier);
                if (kind.linked)
                    ::link(name.c_str(), (folder + "/b.bmp").c_str());
            };
            const auto save = [&] {
                if (!unnamed && !TurnOff(Feature::UnnamedFiles))
                    return;
                SaveFailure(name);
            };
            setUp();
            const int calls = SystemCallsOf(save, TestUser());
            int leftovers = 0;
            for (int k = 0; k < calls; ++k) {
                SCOPED_TRACE("killed before system call " + std::to_string(k));
                setUp();
                const std::string result = InChild(save, TestUser(), {}, [k](const SystemCall& call) {
                    return call.index == k ? Then::Kill : Then::Go;
                });
                if (result == "cannot trace")
                    GTEST_SKIP() << "this system lets no program trace another (an emulator)";
                EXPECT_TRUE(result == "killed" || result.empty()) << result;
                const std::string left = ReadFile(name);
                EXPECT_TRUE(left == kind.earlier || left == PictureText() ||
                            (kind.earlier.empty() && left == "(unreadable)"))
                    << left.size() << " bytes, starting " << left.substr(0, 20);
                std::string strange;
                const int now = LeftoversIn(folder, names, strange);
                EXPECT_EQ(strange, "");
                leftovers += now;

                EXPECT_EQ(SaveFailure(name), "") << "the next save";
                EXPECT_EQ(ReadFile(name), PictureText());
                EXPECT_EQ(Entries(folder), names) << "left after the next save";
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

} // namespace
