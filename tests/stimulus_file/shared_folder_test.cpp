// A shared folder (sticky, writable by others, as /tmp or a lab's drive):
// a name planted there by another user to catch a save is refused, with the
// kernel's own protections off, and nothing behind it changes. Names of the
// saver and of the folder's owner are used as anywhere else.
#include "kernel_setting.h"
#include "save_scenario.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sstream>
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

// Paths in a case: "S/" is the shared folder, "P/" the victim's private
// folder, "secret" the victim's file.
std::string Place(const std::string& path, const std::string& shared, const PrivateFiles& victim)
{
    if (path == "secret")
        return victim.Secret();
    if (path.starts_with("S/"))
        return shared + path.substr(1);
    if (path.starts_with("P/"))
        return victim.folder.Name() + path.substr(1);
    return path;
}

// A symbolic link `name` whose text is `text` (both as Place() reads them;
// a text that is no place is used as it is, a relative link).
void Link(const std::string& text, const std::string& name, const std::string& shared, const PrivateFiles& victim)
{
    EXPECT_EQ(::symlink(Place(text, shared, victim).c_str(), Place(name, shared, victim).c_str()), 0) << name;
}

struct Plant {
    const char* what;
    // Run as the attacker: plants names in the shared folder.
    std::function<void(const std::string& shared, const PrivateFiles& victim)> plant;
    // The name that the victim saves.
    const char* saved = "S/x.bmp";
    // Run as the victim first: the victim's own links, which lead to the
    // names that the attacker plants.
    std::function<void(const std::string& shared, const PrivateFiles& victim)> own = {};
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
     [](const std::string& shared, const PrivateFiles& victim) { Link("secret", "S/x.bmp", shared, victim); }},
    {"a symbolic link to a new file in the victim's folder",
     [](const std::string& shared, const PrivateFiles& victim) { Link("P/new.bmp", "S/x.bmp", shared, victim); }},
    {"a symbolic link to the victim's folder, as the folder of the name",
     [](const std::string& shared, const PrivateFiles& victim) { Link("P", "S/x.bmp", shared, victim); },
     "S/x.bmp/new.bmp"},
    // Links reached through the victim's own links: the kernel would follow
    // the whole text of a link that the walk trusted, and every link in it.
    {"a link to the victim's file, named by the victim's own link beside it",
     [](const std::string& shared, const PrivateFiles& victim) { Link("secret", "S/target.bmp", shared, victim); },
     "S/latest.bmp",
     [](const std::string& shared, const PrivateFiles& victim) { Link("target.bmp", "S/latest.bmp", shared, victim); }},
    {"a link to the victim's file, at the end of a chain of the victim's links",
     [](const std::string& shared, const PrivateFiles& victim) { Link("secret", "S/c.bmp", shared, victim); },
     "S/a.bmp",
     [](const std::string& shared, const PrivateFiles& victim) {
         Link("b.bmp", "S/a.bmp", shared, victim);
         Link("S/c.bmp", "S/b.bmp", shared, victim);
     }},
    {"a link to the victim's file, named by a link in the victim's private folder",
     [](const std::string& shared, const PrivateFiles& victim) { Link("secret", "S/x.bmp", shared, victim); },
     "P/link.bmp",
     [](const std::string& shared, const PrivateFiles& victim) { Link("S/x.bmp", "P/link.bmp", shared, victim); }},
    {"a link to a new file in the victim's folder, named by the victim's own link",
     [](const std::string& shared, const PrivateFiles& victim) { Link("P/new.bmp", "S/theirs.bmp", shared, victim); },
     "S/mine.bmp",
     [](const std::string& shared, const PrivateFiles& victim) { Link("theirs.bmp", "S/mine.bmp", shared, victim); }},
    {"a link to the victim's folder, where the victim's folder link leads",
     [](const std::string& shared, const PrivateFiles& victim) { Link("P", "S/stim", shared, victim); },
     "P/stim/new.bmp",
     [](const std::string& shared, const PrivateFiles& victim) { Link("S/stim", "P/stim", shared, victim); }},
};

// What no save of the victim's may change in the shared folder: its names
// and what each is.
std::string SharedState(const std::string& shared)
{
    std::istringstream names(Entries(shared));
    std::string state;
    for (std::string name; names >> name;)
        state += name + ": " + Metadata(shared + "/" + name) + "; ";
    return state;
}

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
    if (!AsRoot())
        GTEST_SKIP() << NotTestedWithoutRoot(
            "names planted by another user in shared folders, chained links among them");
    const KernelProtectionsOff off;
    for (const SharedKind& kind : SharedKinds) {
        for (const Account& victim : {TestUser(), Victim}) {
            for (const Plant& plant : Plants) {
                SCOPED_TRACE(std::string(kind.what) + " folder, uid " + std::to_string(victim.uid) + ", " + plant.what);
                const ScratchFolder shared(0, kind.group);
                ASSERT_EQ(::chmod(shared.Name().c_str(), kind.mode), 0);
                const PrivateFiles files(victim);
                if (plant.own) {
                    ASSERT_EQ(InChild([&] { plant.own(shared.Name(), files); }, victim), "");
                }
                ASSERT_EQ(InChild([&] { plant.plant(shared.Name(), files); }, Attacker), "");
                const std::string before = files.State();
                const std::string planted = SharedState(shared.Name());
                // A reader waits on a planted pipe: it must get nothing.
                const bool pipe = S_ISFIFO(StatusOf(shared.Name() + "/x.bmp").st_mode);
                const int reader = pipe ? ::open((shared.Name() + "/x.bmp").c_str(), O_RDONLY | O_NONBLOCK) : -1;
                const std::string name = Place(plant.saved, shared.Name(), files);
                EXPECT_EQ(InChild(
                              [&] {
                                  EXPECT_EQ(SaveFailure(name, "x.bmp", Picture()),
                                            "EFCreateError: ファイル x.bmp を作成できません (Permission denied)");
                              },
                              victim),
                          "");
                EXPECT_EQ(files.State(), before);
                EXPECT_EQ(SharedState(shared.Name()), planted);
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
    if (!AsRoot())
        GTEST_SKIP() << NotTestedWithoutRoot("the saver's and the folder owner's names used in a shared folder");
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
