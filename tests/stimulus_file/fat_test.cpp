// A FAT file system (a USB stick), through FUSE (fusefat): no owners, no
// modes that can be changed, no hard links, no unnamed files and no
// reservations. Every save and re-save succeeds and leaves nothing else;
// where renames are refused, the save fails and leaves nothing else either.
#include "disk_image.h"
#include "save_scenario.h"
#include "system_features.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

TEST(FatFileSystem, EverySaveSucceedsAndLeavesNothingElse)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to mount a file system";
    if (::access("/dev/fuse", R_OK | W_OK) != 0)
        GTEST_SKIP() << "this machine offers no FUSE (/dev/fuse)";
    const DiskImage disk(DiskImage::Kind::Fat);
    if (!disk.Mounted())
        GTEST_SKIP() << "could not make and mount a FAT file system (mkfs.fat, fusefat)";
    const std::string folder = disk.Folder(), name = folder + "/x.bmp";
    // Re-saves of the same size, smaller (a PNG) and larger, by rename;
    // and in place, where a file is mounted on the name, of the same size
    // and smaller: fusefat's own writes fail past the end of a file that it
    // did not write in one go.
    struct Round {
        const char* what;
        std::vector<std::size_t> sizes;
        bool mounted;
    };
    for (const Round& round : {Round{"replaced", {480054, 480054, 1000, 480054}, false},
                               Round{"written in place", {480054, 480054, 1000}, true}}) {
        SCOPED_TRACE(round.what);
        EXPECT_EQ(InChild(
                      [&] {
                          for (const std::size_t size : round.sizes) {
                              EXPECT_EQ(SaveFailure(name, Picture().first(size)), "") << size;
                              EXPECT_TRUE(ReadFile(name) == PictureText(size)) << size;
                          }
                      },
                      TestUser(), [&] { return !round.mounted || MountOnTheName(name, name); }),
                  "");
        EXPECT_EQ(Entries(folder), "x.bmp");
    }

    // A FUSE file system without renames (turned off here): a new file and
    // a replacement fail, the earlier file as it was, and nothing is left.
    EXPECT_EQ(InChild(
                  [&] {
                      const std::string refused =
                          "EFCreateError: ファイル x を作成できません (" + std::string(std::strerror(ENOSYS)) + ")";
                      EXPECT_EQ(SaveFailure(folder + "/new.bmp", "x", Picture()), refused);
                      EXPECT_EQ(SaveFailure(name, "x", Picture()), refused);
                      EXPECT_EQ(ReadFile(name), PictureText(1000)) << "the earlier file as it was";
                  },
                  TestUser(), [] { return TurnOff(Feature::Renames); }),
              "");
    EXPECT_EQ(Entries(folder), "x.bmp");
}

} // namespace
