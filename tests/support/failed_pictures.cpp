/*
 * Saves the pictures of a failed comparison under a folder named after the running test and
 * returns the text for the failure message. A folder that cannot be made, or a picture that cannot
 * be written, is told in that text, so the message about the comparison itself is still given.
 */
#include "failed_pictures.h"

#include <algorithm>
#include <filesystem>

// Static, so that a test program that links another copy of stb_image_write
// (as the command-line renderer does) gets no clash of symbols.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

std::filesystem::path FolderOfTheRunningTest()
{
    std::string name = "outside-a-test";
    // Null when no test is running; the name set above then stays.
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised tests carry a '/' in their names.
    std::replace(name.begin(), name.end(), '/', '_');
    return std::filesystem::path(FAILED_PICTURES_DIR) / name;
}

} // namespace

std::string SaveFailedPictures(const std::vector<std::pair<std::string, RasterView>>& pictures)
{
    const std::filesystem::path folder = FolderOfTheRunningTest();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return "the pictures could not be written: " + folder.string() + ": " + error.message();

    int number = 1;
    // The first picture's role stands for the whole set, so `pictures` must not be empty. When
    // "1-actual.png" exists, the new set takes number 2 for each of its files.
    while (std::filesystem::exists(folder / (std::to_string(number) + "-" + pictures.front().first + ".png")))
        ++number;
    std::string line = "pictures in " + folder.string() + ":";
    for (const auto& [role, raster] : pictures) {
        const std::string file = std::to_string(number) + "-" + role + ".png";
        const bool written = raster.Width > 0 && raster.Height > 0 &&
                             stbi_write_png((folder / file).string().c_str(), raster.Width, raster.Height, 3,
                                            raster.Bytes.data(), 3 * raster.Width) != 0;
        line += " " + file + (written ? "" : " (not written)");
    }
    return line;
}
