// A FAT file system (a USB stick), through FUSE (fusefat): no owners, no
// modes that can be changed, no hard links, no unnamed files and no
// reservations. Every save and re-save succeeds and leaves nothing else.
#include "save_scenario.h"
#include "scratch_folder.h"
#include "system_features.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace {

// An 8 MiB FAT image mounted read-write for the life of this object.
class FatDisk {
public:
    FatDisk()
    {
        const std::string image = scratch_.Name() + "/image", mounted = Folder();
        mounted_ = ::mkdir(mounted.c_str(), 0755) == 0 &&
                   std::system(("mkfs.fat -C '" + image + "' 8192 >/dev/null").c_str()) == 0 &&
                   std::system(("fusefat -o rw+ '" + image + "' '" + mounted + "' >/dev/null 2>&1").c_str()) == 0;
    }
    ~FatDisk()
    {
        if (mounted_)
            std::system(("fusermount -u '" + Folder() + "'").c_str());
    }
    bool Mounted() const { return mounted_; }
    std::string Folder() const { return scratch_.Name() + "/mounted"; }

private:
    ScratchFolder scratch_{::geteuid(), ::getegid()};
    bool mounted_ = false;
};

TEST(FatFileSystem, EverySaveSucceedsAndLeavesNothingElse)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to mount a file system";
    if (::access("/dev/fuse", R_OK | W_OK) != 0)
        GTEST_SKIP() << "this machine offers no FUSE (/dev/fuse)";
    const FatDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << "could not make and mount a FAT file system (mkfs.fat, fusefat)";
    const std::string folder = disk.Folder();
    // Re-saves of the same size, smaller (a PNG) and larger, by rename;
    // and in place, where a rename is refused (as over a file mounted on the
    // name), of the same size and smaller: fusefat's own writes fail past
    // the end of a file that it did not write in one go.
    struct Round {
        bool renames;
        std::vector<std::size_t> sizes;
    };
    for (const Round& round : {Round{true, {480054, 480054, 1000, 480054}}, Round{false, {480054, 480054, 1000}}}) {
        SCOPED_TRACE(round.renames ? "replaced" : "written in place");
        EXPECT_EQ(InChild(
                      [&] {
                          for (const std::size_t size : round.sizes) {
                              EXPECT_EQ(SaveFailure(folder + "/x.bmp", Picture().first(size)), "") << size;
                              EXPECT_TRUE(ReadFile(folder + "/x.bmp") == PictureText(size)) << size;
                          }
                      },
                      TestUser(), [&] { return round.renames || TurnOff(Feature::Renames); }),
                  "");
        EXPECT_EQ(Entries(folder), "x.bmp");
    }
}

} // namespace
