// Saves of the same name at the same time, and another program's save
// beside them: each leaves one whole picture, whatever their sizes and
// however they interleave. Those that write an earlier file in place (here:
// one with another hard link) take turns; those that replace it start over
// when another was quicker.
#include "save_scenario.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

// Pictures of different sizes, as two PNGs would be.
const std::string Large(480054, 'L');
const std::string Small(1000, 's');

// a.bmp, with another name b.bmp.
std::string LinkedFile(const std::string& folder)
{
    WriteFile(folder + "/a.bmp", "earlier");
    EXPECT_EQ(::link((folder + "/a.bmp").c_str(), (folder + "/b.bmp").c_str()), 0);
    return folder + "/a.bmp";
}

// Saves of four sizes at a time, round after round, of a file replaced and
// of one with another name, written in place: every save succeeds, and each
// round leaves one whole picture and nothing else.
TEST(ConcurrentSaves, EachRoundLeavesOneWholePicture)
{
    AsRootAndAsUser([](const std::string& folder) {
        LinkedFile(folder);
        const std::size_t sizes[] = {100, Small.size(), 100000, Large.size()};
        for (const char* name : {"/x.bmp", "/a.bmp"}) {
            for (int round = 0; round < 10; ++round) {
                std::vector<std::thread> savers;
                for (const std::size_t size : sizes)
                    savers.emplace_back(
                        [&, size] { EXPECT_EQ(SaveFailure(folder + name, Picture().first(size)), "") << size; });
                for (std::thread& saver : savers)
                    saver.join();
                const std::string left = ReadFile(folder + name);
                EXPECT_TRUE(std::find(std::begin(sizes), std::end(sizes), left.size()) != std::end(sizes) &&
                            left == PictureText(left.size()))
                    << name << ": " << left.size() << " bytes";
            }
        }
        EXPECT_EQ(ReadFile(folder + "/b.bmp"), ReadFile(folder + "/a.bmp"));
        EXPECT_EQ(Entries(folder), "a.bmp b.bmp x.bmp");
    });
}

// A save held before its first byte (its lock taken, its room reserved):
// another save of the same file waits for it. One that waits longer than
// it may gives up, changing nothing; one that gets its turn writes after it.
// The same for every user: run as the test's alone.
TEST(ConcurrentSaves, ASaveHeldBeforeItsWriteInPlaceMakesTheNextOneWait)
{
    const ScratchFolder scratch(::geteuid(), ::getegid());
    {
        const std::string& folder = scratch.Name();
        const std::string name = LinkedFile(folder);
        const auto heldSave = [&] { EXPECT_EQ(SaveFailure(name, BytesOf(Large)), ""); };
        const auto beforeFirstWrite = [](const std::function<void()>& meanwhile) {
            return [meanwhile](const SystemCall& call) {
                if (call.number != SYS_pwrite64 && call.number != SYS_write)
                    return Then::Go;
                meanwhile();
                return Then::GoUntraced;
            };
        };

        std::string result = InChild(heldSave, TestUser(), {}, beforeFirstWrite([&] {
                                         EXPECT_EQ(SaveFailure(name, "a.bmp", BytesOf(Small)),
                                                   "EFCreateError: ファイル a.bmp を作成できません (Locked by "
                                                   "another program (Resource temporarily unavailable))");
                                         EXPECT_EQ(ReadFile(name), "earlier") << "the held save changed nothing yet";
                                     }));
        if (result == "cannot trace")
            GTEST_SKIP() << "NOT TESTED: a save held before its write in place; this system lets no program trace "
                            "another (an emulator)";
        EXPECT_EQ(result, "");
        EXPECT_EQ(ReadFile(name), Large);

        std::string waited;
        std::thread waiting;
        result = InChild(heldSave, TestUser(), {}, beforeFirstWrite([&] {
                             waiting = std::thread([&] { waited = SaveFailure(name, BytesOf(Small)); });
                             std::this_thread::sleep_for(std::chrono::milliseconds(200));
                         }));
        ASSERT_TRUE(waiting.joinable()) << "the save was never held";
        waiting.join();
        EXPECT_EQ(result, "");
        // The one that waited writes last, unless it waited too long (a very
        // busy machine), and then it changed nothing.
        EXPECT_EQ(ReadFile(name), waited.empty() ? Small : Large) << waited;
        EXPECT_EQ(Entries(folder), "a.bmp b.bmp");
    }
}

// rsync at work in the folder, as a user's backup would run: it writes the
// same name's new version under a hidden name of the same look as the
// writer's (.x.bmp.oGcae4), slowly, then renames it over the name. Saves of
// that name meanwhile never touch its file, and its rename succeeds.
TEST(ConcurrentSaves, AnRsyncAtWorkBesideTheSavesKeepsItsFile)
{
    const ScratchFolder scratch(::geteuid(), ::getegid());
    const std::string name = scratch.Name() + "/x.bmp", its = scratch.Name() + "/.x.bmp.oGcae4";
    std::atomic<bool> done = false;
    std::thread rsync([&] {
        EXPECT_EQ(InChild(
                      [&] {
                          const int file = ::open(its.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
                          ASSERT_GE(file, 0);
                          for (int piece = 0; piece < 20; ++piece) {
                              EXPECT_EQ(::write(file, "rsync's ", 8), 8);
                              std::this_thread::sleep_for(std::chrono::milliseconds(10));
                          }
                          EXPECT_EQ(::fsync(file), 0);
                          EXPECT_EQ(::close(file), 0);
                          EXPECT_EQ(::rename(its.c_str(), name.c_str()), 0) << "rsync's file was removed";
                      },
                      TestUser()),
                  "");
        done = true;
    });
    int saves = 0;
    while (!done) {
        EXPECT_EQ(SaveFailure(name), "");
        ++saves;
    }
    rsync.join();
    EXPECT_GT(saves, 0);
    EXPECT_EQ(Entries(scratch.Name()), "x.bmp");
}

} // namespace
