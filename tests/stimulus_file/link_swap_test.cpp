// Another user racing a save in a shared folder: a name swapped in while
// the save runs never leads it to another file. First at each system call
// of the save, one at a time, so that every point where the race could
// strike is tried; then as an attacker would, with loops that swap links in
// and out for a while.
#include "kernel_setting.h"
#include "save_scenario.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

// Races are run in memory (/dev/shm, a tmpfs, as /tmp is on many systems),
// where flushing to the disk costs nothing: hundreds of saves each.
const std::string InMemory = "/dev/shm";

// The attacker's target: a file of the victim's that only they may read,
// in a folder that others may pass through.
struct Victims {
    explicit Victims(const Account& owner)
        : folder(owner.uid, owner.groups[0], InMemory)
    {
        WriteFile(File(), "secret");
        EXPECT_EQ(::chown(File().c_str(), owner.uid, owner.groups[0]), 0);
        EXPECT_EQ(::chmod(File().c_str(), 0600), 0);
        EXPECT_EQ(::chmod(folder.Name().c_str(), 0711), 0);
    }
    std::string File() const { return folder.Name() + "/secret.txt"; }
    std::string State() const { return Entries(folder.Name()) + " | " + Metadata(File()) + " | " + ReadFile(File()); }

    ScratchFolder folder;
};

// A sticky folder that everyone may write, as /tmp.
struct Shared {
    Shared() { EXPECT_EQ(::chmod(folder.Name().c_str(), 01777), 0); }
    std::string Name(const std::string& entry) const { return folder.Name() + "/" + entry; }

    ScratchFolder folder{0, 0, InMemory};
};

// Whether the save's name holds what a save may leave: the victim's new
// picture, or the attacker's bait untouched.
std::string Outcome(const std::string& name, const Account& victim)
{
    const struct stat status = StatusOf(name);
    if (S_ISREG(status.st_mode) && status.st_uid == victim.uid && ReadFile(name).starts_with(PictureText(100)))
        return "saved";
    return status.st_uid == Attacker.uid || status.st_nlink > 1 ? "bait" : "something else";
}

struct Bait {
    const char* what;
    // Makes the bait `name`, the attacker's, leading to `secret`.
    void (*make)(const std::string& name, const std::string& secret);
};

const Bait Baits[] = {
    {"a symbolic link to the victim's file",
     [](const std::string& name, const std::string& secret) {
         ASSERT_EQ(::symlink(secret.c_str(), name.c_str()), 0);
         ASSERT_EQ(::lchown(name.c_str(), Attacker.uid, Attacker.groups[0]), 0);
     }},
    {"a hard link to the victim's file",
     [](const std::string& name, const std::string& secret) { ASSERT_EQ(::link(secret.c_str(), name.c_str()), 0); }},
    {"a file of the attacker's",
     [](const std::string& name, const std::string&) {
         WriteFile(name, "planted");
         ASSERT_EQ(::chown(name.c_str(), Attacker.uid, Attacker.groups[0]), 0);
         ASSERT_EQ(::chmod(name.c_str(), 0666), 0);
     }},
    {"a pipe of the attacker's",
     [](const std::string& name, const std::string&) {
         ASSERT_EQ(::mkfifo(name.c_str(), 0666), 0);
         ASSERT_EQ(::chown(name.c_str(), Attacker.uid, Attacker.groups[0]), 0);
     }},
};

// The name is free when the save looks; the attacker moves the bait onto
// it before the save's k-th system call, for every k. The save either
// writes its picture under the name or refuses; the victim's file never
// changes.
TEST(LinkSwap, ABaitSwappedInBeforeAnySystemCallNeverLeadsTheSaveElsewhere)
{
    if (!AsRoot())
        GTEST_SKIP() << NotTestedWithoutRoot("a name swapped in by another user at each system call of a save");
    const KernelProtectionsOff off;
    for (const Account& victim : {TestUser(), Victim}) {
        const Shared shared;
        const Victims victims(victim);
        const std::string name = shared.Name("x.bmp"), bait = shared.Name("bait");
        const auto save = [&] {
            const std::string failure = SaveFailure(name, "x.bmp", Picture().first(100));
            EXPECT_TRUE(failure.empty() || failure.starts_with("EFCreateError")) << failure;
        };
        const int calls = SystemCallsOf(save, victim);
        std::printf("a save makes %d system calls\n", calls);
        ::unlink(name.c_str());
        for (const Bait& kind : Baits) {
            SCOPED_TRACE(std::string(kind.what) + ", uid " + std::to_string(victim.uid));
            for (int k = 0; k < calls; ++k) {
                SCOPED_TRACE("moved in before system call " + std::to_string(k));
                kind.make(bait, victims.File());
                const std::string before = victims.State();
                bool moved = false;
                const std::string result = InChild(save, victim, {}, [&](const SystemCall& call) {
                    if (call.index < k)
                        return Then::Go;
                    moved = ::rename(bait.c_str(), name.c_str()) == 0;
                    return Then::GoUntraced;
                });
                if (result == "cannot trace")
                    GTEST_SKIP() << "NOT TESTED: a name swapped in at each system call of a save; this system lets no "
                                    "program trace another (an emulator)";
                EXPECT_EQ(result, "");
                EXPECT_EQ(victims.State(), before);
                EXPECT_NE(Outcome(name, victim), "something else") << Metadata(name);
                // The last calls (the child's end) vary from run to run.
                EXPECT_TRUE(moved || k + 2 >= calls) << "the bait was not moved in";
                EXPECT_EQ(Entries(shared.folder.Name()), moved ? "x.bmp" : "bait x.bmp");
                ::unlink(name.c_str());
                ::unlink(bait.c_str());
            }
        }
    }
}

// Loops that an attacker runs against saves in a loop, for a while each:
// an exchange of the attacker's file and link under the name
// (renameat2(RENAME_EXCHANGE)), and a link made and removed again, with
// links' texts of several lengths. The victim removes each picture saved,
// so that the name stays free for the attack.
TEST(LinkSwap, AnAttackersLoopsNeverLeadSavesElsewhere)
{
    if (!AsRoot())
        GTEST_SKIP() << NotTestedWithoutRoot("an attacker's loops of link swaps against saves");
    using namespace std::chrono;
    const KernelProtectionsOff off;
    for (const Account& victim : {TestUser(), Victim}) {
        const Victims victims(victim);
        const std::string before = victims.State();
        // The same file by texts of 1 name, about 100 and about 3000 bytes.
        for (const std::size_t padding : {0, 30, 1000}) {
            std::string target = victims.folder.Name();
            for (std::size_t i = 0; i < padding; ++i)
                target += "/.";
            target += "/secret.txt";
            for (const bool exchange : {true, false}) {
                SCOPED_TRACE((exchange ? "exchange loop, uid " : "toggle loop, uid ") + std::to_string(victim.uid) +
                             ", link of " + std::to_string(target.size()) + " bytes");
                const Shared shared;
                const std::string name = shared.Name("x.bmp"), link = shared.Name("link");
                EXPECT_EQ(InChild(
                              [&] {
                                  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
                                  WriteFile(name, "planted");
                              },
                              Attacker),
                          "");
                const auto end = steady_clock::now() + milliseconds(400);
                std::thread attacker([&] {
                    EXPECT_EQ(InChild(
                                  [&] {
                                      while (steady_clock::now() < end) {
                                          if (exchange) {
                                              ::renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, link.c_str(),
                                                          RENAME_EXCHANGE);
                                          } else {
                                              ::symlink(target.c_str(), name.c_str());
                                              ::unlink(name.c_str());
                                          }
                                      }
                                  },
                                  Attacker),
                              "");
                });
                EXPECT_EQ(InChild(
                              [&] {
                                  while (steady_clock::now() < end) {
                                      const std::string failure = SaveFailure(name, "x.bmp", Picture());
                                      if (failure.empty()) {
                                          EXPECT_EQ(Outcome(name, victim), "saved");
                                      } else {
                                          EXPECT_TRUE(failure.starts_with("EFCreateError")) << failure;
                                      }
                                      if (StatusOf(name).st_uid == victim.uid)
                                          ::unlink(name.c_str());
                                  }
                              },
                              victim),
                          "");
                attacker.join();
                EXPECT_EQ(victims.State(), before);
            }
        }
    }
}

} // namespace
