// The Windows branch of the file writer (run under wine here): what it
// refuses, and that an earlier file is intact after every failure.
#include "stimulus_file.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Read(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

void Write(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class WindowsStimulusFile : public ::testing::Test {
protected:
    WindowsStimulusFile()
        : dir_(fs::temp_directory_path() / ("stimulus-file-" + std::to_string(std::random_device()())))
    {
        fs::create_directories(dir_);
    }
    ~WindowsStimulusFile() override
    {
        for (const auto& entry : fs::recursive_directory_iterator(dir_))
            ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    fs::path Path(const std::wstring& name) const { return dir_ / name; }
    // Every name in the folder: no temporary file may be left behind.
    std::vector<std::wstring> Names() const
    {
        std::vector<std::wstring> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().wstring());
        std::sort(names.begin(), names.end());
        return names;
    }

    const Bytes picture_ = Text("BM picture");

private:
    fs::path dir_;
};

TEST_F(WindowsStimulusFile, CreatesAndReplacesAFileLeavingNothingElse)
{
    WriteStimulusFile(Path(L"刺激 1.bmp"), "刺激 1.bmp", picture_);
    EXPECT_EQ(Read(Path(L"刺激 1.bmp")), picture_);

    // Shorter than the earlier file: nothing of the earlier one may remain.
    Write(Path(L"earlier.bmp"), "an earlier, longer file");
    WriteStimulusFile(Path(L"earlier.bmp"), "earlier.bmp", picture_);
    EXPECT_EQ(Read(Path(L"earlier.bmp")), picture_);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"earlier.bmp", L"刺激 1.bmp"}));
}

TEST_F(WindowsStimulusFile, ARelativeNameIsTakenFromTheCurrentFolder)
{
    const fs::path before = fs::current_path();
    fs::current_path(Path(L""));
    WriteStimulusFile(L"relative.bmp", "relative.bmp", Text("first"));
    WriteStimulusFile(L"relative.bmp", "relative.bmp", picture_);
    fs::current_path(before);
    EXPECT_EQ(Read(Path(L"relative.bmp")), picture_);
    EXPECT_EQ(Names(), std::vector<std::wstring>{L"relative.bmp"});
}

TEST_F(WindowsStimulusFile, WhatCannotBeCreatedIsRefusedLeavingEverythingAsItWas)
{
    fs::create_directory(Path(L"folder.bmp"));
    Write(Path(L"read-only.bmp"), "earlier");
    ::SetFileAttributesW(Path(L"read-only.bmp").c_str(), FILE_ATTRIBUTE_READONLY);
    Write(Path(L"held.bmp"), "earlier");
    const HANDLE held = ::CreateFileW(Path(L"held.bmp").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    struct Case {
        fs::path path;
        std::string shown;
    };
    for (const Case& c :
         {Case{Path(L"missing\\out.bmp"), "missing\\out.bmp"}, Case{Path(L"folder.bmp"), "folder.bmp"},
          Case{Path(L"read-only.bmp"), "read-only.bmp"}, Case{Path(L"held.bmp"), "held.bmp"}, Case{fs::path(), ""}}) {
        try {
            WriteStimulusFile(c.path, c.shown, picture_);
            ADD_FAILURE() << c.shown << " was written";
        } catch (const EFCreateError& error) {
            EXPECT_EQ(error.Message(), "ファイル " + c.shown + " を作成できません");
            EXPECT_FALSE(error.Reason().empty()) << c.shown;
        }
    }
    ::CloseHandle(held);
    EXPECT_EQ(Read(Path(L"read-only.bmp")), Text("earlier"));
    EXPECT_TRUE(::GetFileAttributesW(Path(L"read-only.bmp").c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(Read(Path(L"held.bmp")), Text("earlier"));
    EXPECT_TRUE(fs::is_empty(Path(L"folder.bmp")));
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"folder.bmp", L"held.bmp", L"read-only.bmp"}));
}

TEST_F(WindowsStimulusFile, ADeviceIsWrittenWhereItStands)
{
    WriteStimulusFile(fs::path(L"NUL"), "NUL", picture_);
    EXPECT_TRUE(Names().empty());
}

TEST_F(WindowsStimulusFile, AFullDiskIsAWriteErrorThatLeavesTheEarlierFile)
{
    // A tiny file system that the tests mount when they may (as root), seen
    // by wine as a folder of drive Z:.
    const char* small = std::getenv("MUELLER_SMALL_DISK");
    ULARGE_INTEGER free{};
    if (!small || !::GetDiskFreeSpaceExW(fs::path(small).c_str(), &free, nullptr, nullptr) || free.QuadPart > 1000000)
        GTEST_SKIP() << "no small disk mounted at MUELLER_SMALL_DISK";
    const fs::path folder = fs::path(small);
    Write(folder / "earlier.bmp", "earlier");
    const Bytes large(static_cast<std::size_t>(free.QuadPart) + 100000, 0x42);
    EXPECT_THROW(WriteStimulusFile(folder / "earlier.bmp", "earlier.bmp", large), EWriteError);
    EXPECT_EQ(Read(folder / "earlier.bmp"), Text("earlier"));
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(folder))
        left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<fs::path>{"earlier.bmp"});
    fs::remove(folder / "earlier.bmp");
}

} // namespace
