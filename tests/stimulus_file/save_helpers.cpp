/*
 * Turns a save and what it leaves on disk into plain strings, so that a test checks each with one
 * comparison. A test may plant an earlier file, save a picture of one repeated byte over it, then
 * compare the outcome, the bytes and the folder's names with expected text.
 */
#include "save_helpers.h"

#include "stimulus_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

std::span<const std::uint8_t> Picture()
{
    // Static, so that the returned span, and parts cut from it with first(), stay valid after the
    // call.
    static const std::vector<std::uint8_t> picture(480054, 0x5A);
    return picture;
}

std::string PictureText(std::size_t size)
{
    return std::string(size, '\x5A');
}

std::vector<std::uint8_t> BytesOf(const std::string& text)
{
    return {text.begin(), text.end()};
}

std::string ReadFile(const std::filesystem::path& name)
{
#ifndef _WIN32
    struct stat status {};
    // A regular file this process may not read is lent owner read for the moment: mode 0200
    // becomes 0600, then 0200 again. lstat keeps a symbolic link's target from being changed.
    const bool lend =
        ::lstat(name.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(name.c_str(), R_OK) != 0;
    if (lend)
        ::chmod(name.c_str(), status.st_mode | S_IRUSR);
#endif
    std::ifstream file(name, std::ios::binary);
    std::string bytes =
        file ? std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()) : "(unreadable)";
#ifndef _WIN32
    if (lend)
        ::chmod(name.c_str(), status.st_mode & 07777);
#endif
    return bytes;
}

void WriteFile(const std::filesystem::path& name, const std::string& bytes)
{
    std::ofstream file(name, std::ios::binary | std::ios::trunc);
    file << bytes;
    // Flushing brings a write error out here; the assertion ends this function, not the calling
    // test.
    ASSERT_TRUE(file.flush()) << name;
}

std::string Entries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::u8string name = entry.path().filename().u8string();
        names.emplace_back(name.begin(), name.end());
    }
    // Directory order is unspecified; sorting makes the list comparable.
    std::sort(names.begin(), names.end());
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : " ") + name;
    return list;
}

std::string SaveFailure(const std::filesystem::path& name, const std::string& shownName,
                        std::span<const std::uint8_t> bytes)
{
    // Success gives an empty string; exceptions of other types pass through to the caller.
    try {
        WriteStimulusFile(name, shownName, bytes);
        return "";
    } catch (const EFCreateError& error) {
        return "EFCreateError: " + error.Message() + " (" + error.Reason() + ")";
    } catch (const EWriteError& error) {
        // The reason says whether the file is incomplete; so must the flag.
        EXPECT_EQ(error.FileIncomplete(), error.Reason().ends_with("; the file is incomplete")) << error.Reason();
        return "EWriteError: " + error.Message() + " (" + error.Reason() + ")";
    }
}

std::string SaveFailure(const std::filesystem::path& name, std::span<const std::uint8_t> bytes)
{
    const std::u8string shown = name.u8string();
    return SaveFailure(name, std::string(shown.begin(), shown.end()), bytes);
}
