// A shared folder (sticky, writable by others, as /tmp or a lab's drive):
// a name planted there by another user to catch a save is refused, with the
// kernel's own protections off, and nothing behind it changes. Names of the
// saver and of the folder's owner are used as anywhere else.
#include "kernel_setting.h"
#include "save_scenario.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A victim's folder that others may pass through but neither list nor
// change (as /etc or a home folder), with a file of theirs that only they
// may read.
struct PrivateFiles {
    explicit PrivateFiles(const Account& owner)
        : folder(owner.uid, owner.groups[0])
    {
        WriteFile(Secret(), "secret");
        EXPECT_EQ(::chown(Secret().c_str(), owner.uid, owner.groups[0]), 0);
        EXPECT_EQ(::chmod(Secret().c_str(), 0600), 0);
        EXPECT_EQ(::chmod(folder.Name().c_str(), 0711), 0);
    }
    std::string Secret() const { return folder.Name() + "/secret.txt"; }
    // What no save of the victim's may change.
    std::string State() const
    {
        return Entries(folder.Name()) + " | " + Metadata(Secret()) + " | " + ReadFile(Secret());
    }

    ScratchFolder folder;
};

struct Plant {
    const char* what;
    // Run as the attacker: plants x.bmp in the shared folder `shared`.
    std::function<void(const std::string& shared, const PrivateFiles& victim)> plant;
    // The name that the victim saves, in `shared`.
    const char* saved = "x.bmp";
};

const Plant Plants[] = {
    {"a file of the attacker's",
     [](const std::string& shared, const PrivateFiles&) {
         WriteFile(shared + "/x.bmp", "planted");
         ::chmod((shared + "/x.bmp").c_str(), 0666);
     }},
    {"a pipe of the attacker's, with a reader",
     [](const std::string& shared, const PrivateFiles&) { ::mkfifo((shared + "/x.bmp").c_str(), 0666); }},
    {"a hard link to the victim's file",
     [](const std::string& shared, const PrivateFiles& victim) {
         EXPECT_EQ(::link(victim.Secret().c_str(), (shared + "/x.bmp").c_str()), 0);
     }},
    {"a symbolic link to the victim's file",
     [](const std::string& shared, const PrivateFiles& victim) {
         ::symlink(victim.Secret().c_str(), (shared + "/x.bmp").c_str());
     }},
    {"a symbolic link to a new file in the victim's folder",
     [](const std::string& shared, const PrivateFiles& victim) {
         ::symlink((victim.folder.Name() + "/new.bmp").c_str(), (shared + "/x.bmp").c_str());
     }},
    {"a symbolic link to the victim's folder, as the folder of the name",
     [](const std::string& shared, const PrivateFiles& victim) {
         ::symlink(victim.folder.Name().c_str(), (shared + "/x.bmp").c_str());
     },
     "x.bmp/new.bmp"},
};

// The shared folders: everyone's, as /tmp, and a lab group's (both users in
// group 3000), each sticky and owned by root.
struct SharedKind {
    const char* what;
    gid_t group;
    mode_t mode;
};
const SharedKind SharedKinds[] = {{"everyone's", 0, 01777}, {"a group's", 3000, 01770}};

TEST(SharedFolder, NamesPlantedByAnotherUserAreRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root: the attacker and the victim are users that the test becomes";
    const KernelProtectionsOff off;
    for (const SharedKind& kind : SharedKinds) {
        for (const Account& victim : {TestUser(), Victim}) {
            for (const Plant& plant : Plants) {
                SCOPED_TRACE(std::string(kind.what) + " folder, uid " + std::to_string(victim.uid) + ", " + plant.what);
                const ScratchFolder shared(0, kind.group);
                ASSERT_EQ(::chmod(shared.Name().c_str(), kind.mode), 0);
                const PrivateFiles files(victim);
                ASSERT_EQ(InChild([&] { plant.plant(shared.Name(), files); }, Attacker), "");
                const std::string before = files.State();
                const std::string planted = Metadata(shared.Name() + "/x.bmp");
                // A reader waits on a planted pipe: it must get nothing.
                const bool pipe = S_ISFIFO(StatusOf(shared.Name() + "/x.bmp").st_mode);
                const int reader = pipe ? ::open((shared.Name() + "/x.bmp").c_str(), O_RDONLY | O_NONBLOCK) : -1;
                const std::string name = shared.Name() + "/" + plant.saved;
                EXPECT_EQ(InChild(
                              [&] {
                                  EXPECT_EQ(SaveFailure(name, "x.bmp", Picture()),
                                            "EFCreateError: ファイル x.bmp を作成できません (Permission denied)");
                              },
                              victim),
                          "");
                EXPECT_EQ(files.State(), before);
                EXPECT_EQ(Metadata(shared.Name() + "/x.bmp"), planted);
                if (reader >= 0) {
                    char got;
                    EXPECT_LE(::read(reader, &got, 1), 0) << "the pipe's reader got the picture";
                    ::close(reader);
                }
            }
        }
    }
}

// The kernel's rule: a link of the saver's or of the folder's owner is
// followed, and their files are written.
TEST(SharedFolder, TheSaversAndTheFolderOwnersNamesAreUsed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root: the folder's owner and the saver are different users";
    const KernelProtectionsOff off;
    const ScratchFolder shared(0, 0);
    ASSERT_EQ(::chmod(shared.Name().c_str(), 01777), 0);
    const PrivateFiles files(Victim);
    const std::string folder = shared.Name();
    // The folder owner's link to the victim's file, and the owner's file
    // that everyone may write.
    ASSERT_EQ(::symlink(files.Secret().c_str(), (folder + "/owners-link.bmp").c_str()), 0);
    WriteFile(folder + "/owners.bmp", "earlier");
    ASSERT_EQ(::chmod((folder + "/owners.bmp").c_str(), 0666), 0);
    EXPECT_EQ(InChild(
                  [&] {
                      WriteFile(folder + "/mine.bmp", "earlier");
                      ASSERT_EQ(::symlink("mine.bmp", (folder + "/my-link.bmp").c_str()), 0);
                      for (const char* name : {"/owners-link.bmp", "/owners.bmp", "/my-link.bmp", "/new.bmp"})
                          EXPECT_EQ(SaveFailure(folder + name), "") << name;
                  },
                  Victim),
              "");
    EXPECT_EQ(ReadFile(files.Secret()), PictureText());
    EXPECT_EQ(ReadFile(folder + "/owners.bmp"), PictureText());
    EXPECT_EQ(Metadata(folder + "/owners.bmp"), "owner 0 group 0 mode 0666 links 1") << "written in place";
    EXPECT_EQ(ReadFile(folder + "/mine.bmp"), PictureText());
    EXPECT_EQ(ReadFile(folder + "/new.bmp"), PictureText());
    EXPECT_TRUE(S_ISLNK(StatusOf(folder + "/owners-link.bmp").st_mode));
    EXPECT_TRUE(S_ISLNK(StatusOf(folder + "/my-link.bmp").st_mode));
    EXPECT_EQ(Entries(folder), "mine.bmp my-link.bmp new.bmp owners-link.bmp owners.bmp");
}

} // namespace
