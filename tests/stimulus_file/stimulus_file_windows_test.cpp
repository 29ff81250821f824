// The Windows branch of the file writer (run under wine here): what it
// refuses, links and hard links, saves at the same time and devices' names;
// an earlier file intact after every failure, and nothing else left behind.
#include "fresh_folder.h"
#include "save_helpers.h"
#include "system_errors.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A fresh folder for each test.
class WindowsStimulusFile : public ::testing::Test {
protected:
    fs::path Path(const std::wstring& name) const { return dir_ / name; }

    FreshFolder folder_{"stimulus-file"};
    const fs::path& dir_ = folder_.Path();
};

// The file's identity, as the system gives it: the same for two hard links.
std::uint64_t IndexOf(const fs::path& path)
{
    const HANDLE file = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    BY_HANDLE_FILE_INFORMATION information{};
    ::GetFileInformationByHandle(file, &information);
    ::CloseHandle(file);
    return std::uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow;
}

TEST_F(WindowsStimulusFile, CreatesAndReplacesAFileLeavingNothingElse)
{
    EXPECT_EQ(SaveFailure(Path(L"刺激 1.bmp")), "");
    EXPECT_EQ(ReadFile(Path(L"刺激 1.bmp")), PictureText());
    // Longer than the new picture: nothing of the earlier one may remain.
    WriteFile(Path(L"earlier.bmp"), "an earlier, longer file");
    EXPECT_EQ(SaveFailure(Path(L"earlier.bmp"), Picture().first(10)), "");
    EXPECT_EQ(ReadFile(Path(L"earlier.bmp")), PictureText(10));
    EXPECT_EQ(Entries(dir_), "earlier.bmp 刺激 1.bmp");
}

TEST_F(WindowsStimulusFile, ARelativeNameIsTakenFromTheCurrentFolder)
{
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    EXPECT_EQ(SaveFailure(L"relative.bmp", Picture().first(5)), "");
    EXPECT_EQ(SaveFailure(L"relative.bmp"), "");
    fs::current_path(before);
    EXPECT_EQ(ReadFile(Path(L"relative.bmp")), PictureText());
    EXPECT_EQ(Entries(dir_), "relative.bmp");
}

// Each refused with the name as given, and the system's reason; the names
// of devices among them (the picture would go nowhere while the save
// claimed a file), with or without an extension, in any case.
TEST_F(WindowsStimulusFile, WhatCannotBeCreatedIsRefusedLeavingEverythingAsItWas)
{
    fs::create_directory(Path(L"folder.bmp"));
    WriteFile(Path(L"read-only.bmp"), "earlier");
    ::SetFileAttributesW(Path(L"read-only.bmp").c_str(), FILE_ATTRIBUTE_READONLY);
    WriteFile(Path(L"held.bmp"), "earlier");
    const HANDLE held = ::CreateFileW(Path(L"held.bmp").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    struct Case {
        fs::path path;
        std::string shown;
    };
    const Case cases[] = {
        {Path(L"missing\\out.bmp"), "missing\\out.bmp"},
        {Path(L"folder.bmp"), "folder.bmp"},
        {Path(L"folder.bmp\\"), "folder.bmp\\"},
        {Path(L"read-only.bmp"), "read-only.bmp"},
        {Path(L"held.bmp"), "held.bmp"}, // after 2 s of trying again
        {fs::path(), ""},
        {Path(L"nul"), "nul"},
        {Path(L"NUL.bmp"), "NUL.bmp"},
        {Path(L"con.txt"), "con.txt"},
        {Path(L"Aux .bmp"), "Aux .bmp"},
        {Path(L"com1.bmp"), "com1.bmp"},
        {Path(L"lpt9"), "lpt9"},
        {L"nul.bmp", "nul.bmp"},
        // Windows cuts a device's name at a ":" too, and drops trailing blanks.
        {Path(L"nul:.bmp"), "nul:.bmp"},
        {L"NUL:.png", "NUL:.png"},
        {Path(L"aux:.bmp"), "aux:.bmp"},
        {Path(L"com1:.bmp"), "com1:.bmp"},
        {Path(L"nul .bmp"), "nul .bmp"},
        {Path(L"CONIN$.bmp"), "CONIN$.bmp"},
        {Path(L"conout$"), "conout$"},
        {Path(L"com\u00B9.bmp"), "com\xC2\xB9.bmp"},
    };
    for (const Case& c : cases) {
        const std::string failure = SaveFailure(c.path, c.shown, Picture());
        EXPECT_TRUE(failure.starts_with("EFCreateError: ファイル " + c.shown + " を作成できません (")) << failure;
        EXPECT_GT(failure.size(), ("EFCreateError: ファイル " + c.shown + " を作成できません ()").size())
            << "no reason given for " << c.shown;
    }
    ::CloseHandle(held);
    EXPECT_EQ(ReadFile(Path(L"read-only.bmp")), "earlier");
    EXPECT_TRUE(::GetFileAttributesW(Path(L"read-only.bmp").c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(ReadFile(Path(L"held.bmp")), "earlier");
    EXPECT_TRUE(fs::is_empty(Path(L"folder.bmp")));
    EXPECT_EQ(Entries(dir_), "folder.bmp held.bmp read-only.bmp");
}

TEST_F(WindowsStimulusFile, ADevicesOwnPathIsWrittenWhereItStands)
{
    EXPECT_EQ(SaveFailure(L"\\\\.\\NUL"), "");
    EXPECT_EQ(Entries(dir_), "");
}

// A device's own path is written where it stands; a file named in that form
// (\\.\C:\...) is a file, replaced whole, never written over in part.
TEST_F(WindowsStimulusFile, ThePathOfADeviceFormNamesTheFileItLeadsTo)
{
    WriteFile(Path(L"earlier.bmp"), "an earlier, longer file");
    EXPECT_EQ(SaveFailure(L"\\\\.\\" + Path(L"earlier.bmp").native(), Picture().first(10)), "");
    EXPECT_EQ(ReadFile(Path(L"earlier.bmp")), PictureText(10));
    EXPECT_EQ(SaveFailure(L"\\\\.\\" + Path(L"new.bmp").native()), "");
    EXPECT_EQ(ReadFile(Path(L"new.bmp")), PictureText());
    EXPECT_EQ(Entries(dir_), "earlier.bmp new.bmp");
}

// Paths longer than 260 characters, and paths in the \\?\ form that names
// them, land where they say, new or replaced; never in the current folder.
TEST_F(WindowsStimulusFile, LongAndVerbatimPathsLandWhereTheySay)
{
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    fs::path folder = dir_;
    for (int level = 0; level < 3; ++level) {
        folder /= std::wstring(100, L'd');
        ASSERT_TRUE(::CreateDirectoryW((L"\\\\?\\" + folder.native()).c_str(), nullptr)) << level;
    }
    const fs::path verbatim = L"\\\\?\\" + folder.native();
    ASSERT_GT(folder.native().size(), 300u);
    for (const fs::path& name : {folder / L"long.bmp", verbatim / L"verbatim.bmp"}) {
        EXPECT_EQ(SaveFailure(name, "long", Picture().first(5)), "") << "new";
        EXPECT_EQ(SaveFailure(name, "long", Picture()), "") << "replaced";
    }
    EXPECT_EQ(SaveFailure(verbatim.native().substr(0, 4) + dir_.native() + L"\\short.bmp"), "") << "a short one";
    fs::current_path(before);
    EXPECT_EQ(ReadFile(verbatim / L"long.bmp"), PictureText());
    EXPECT_EQ(ReadFile(verbatim / L"verbatim.bmp"), PictureText());
    EXPECT_EQ(ReadFile(dir_ / L"short.bmp"), PictureText());
    // Listed, and removed, by the system's own calls: the C++ library's take
    // no \\?\ path.
    std::wstring names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW((verbatim / L"*").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    do {
        if (found.cFileName[0] != L'.')
            names += std::wstring(names.empty() ? L"" : L" ") + found.cFileName;
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    EXPECT_TRUE(names == L"long.bmp verbatim.bmp" || names == L"verbatim.bmp long.bmp") << fs::path(names).string();
    EXPECT_EQ(Entries(dir_), std::string(100, 'd') + " short.bmp") << "nothing in the current folder";
    ::DeleteFileW((verbatim / L"long.bmp").c_str());
    ::DeleteFileW((verbatim / L"verbatim.bmp").c_str());
    for (fs::path level = verbatim; level.native().size() > verbatim.native().size() - 303; level = level.parent_path())
        ::RemoveDirectoryW(level.c_str());
}

// Hidden files beside the name that look like the writer's temporary ones
// (a user's backup, rsync's file at work) are never touched.
TEST_F(WindowsStimulusFile, HiddenFilesBesideTheNameAreNeverTouched)
{
    for (const wchar_t* name : {L".x.bmp.backup", L".x.bmp.oGcae4"})
        WriteFile(Path(name), "mine");
    EXPECT_EQ(SaveFailure(Path(L"x.bmp")), "");
    EXPECT_EQ(SaveFailure(Path(L"x.bmp")), "");
    EXPECT_EQ(ReadFile(Path(L".x.bmp.backup")), "mine");
    EXPECT_EQ(ReadFile(Path(L".x.bmp.oGcae4")), "mine");
    EXPECT_EQ(Entries(dir_), ".x.bmp.backup .x.bmp.oGcae4 x.bmp");
}

// A file with two names is written in place, so that both show the new
// picture; each save leaves nothing else.
TEST_F(WindowsStimulusFile, AFileWithAnotherNameIsWrittenInPlace)
{
    WriteFile(Path(L"a.bmp"), "an earlier, longer file");
    ASSERT_TRUE(::CreateHardLinkW(Path(L"b.bmp").c_str(), Path(L"a.bmp").c_str(), nullptr));
    for (const std::size_t size : {std::size_t{10}, Picture().size(), std::size_t{20}}) {
        EXPECT_EQ(SaveFailure(Path(L"a.bmp"), Picture().first(size)), "");
        EXPECT_TRUE(ReadFile(Path(L"b.bmp")) == PictureText(size)) << size;
    }
    EXPECT_EQ(IndexOf(Path(L"a.bmp")), IndexOf(Path(L"b.bmp")));
    EXPECT_EQ(Entries(dir_), "a.bmp b.bmp");
}

// Symbolic links, which wine cannot make: the tests' set-up makes them on
// this machine's side and checks afterwards that they are still links,
// leading where they did, and that nothing was made where the link to
// nothing points (links_kept). That one is refused.
TEST_F(WindowsStimulusFile, ASymbolicLinkLeadsTheSaveToItsTarget)
{
    const char* links = std::getenv("MUELLER_LINKS");
    if (!links)
        GTEST_SKIP() << "no folder with a symbolic link at MUELLER_LINKS";
    EXPECT_EQ(SaveFailure(fs::path(links) / "link.bmp"), "");
    EXPECT_EQ(ReadFile(fs::path(links) / "target.bmp"), PictureText());
    EXPECT_EQ(SaveFailure(fs::path(links) / "nowhere.bmp", "nowhere", Picture()),
              "EFCreateError: ファイル nowhere を作成できません (" + ErrorCodeOf(ERROR_FILE_NOT_FOUND).message() + ")")
        << "a link to nothing is refused, and not replaced by a file";
    EXPECT_EQ(Entries(links), "link.bmp target.bmp");
}

// Four saves at a time, of pictures of four sizes, round after round: every
// one succeeds (a moment's sharing is waited out), each round leaves one
// whole picture, and nothing else is left. Both for a file that is replaced
// and for one with another name, written in place.
TEST_F(WindowsStimulusFile, SavesAtTheSameTimeEachLeaveAWholePicture)
{
    WriteFile(Path(L"linked.bmp"), "earlier");
    ASSERT_TRUE(::CreateHardLinkW(Path(L"other name.bmp").c_str(), Path(L"linked.bmp").c_str(), nullptr));
    const std::size_t sizes[] = {100, 1000, 100000, Picture().size()};
    for (const wchar_t* name : {L"replaced.bmp", L"linked.bmp"}) {
        for (int round = 0; round < 8; ++round) {
            std::vector<std::thread> savers;
            for (const std::size_t size : sizes)
                savers.emplace_back(
                    [&, size] { EXPECT_EQ(SaveFailure(Path(name), Picture().first(size)), "") << size; });
            for (std::thread& saver : savers)
                saver.join();
            const std::string left = ReadFile(Path(name));
            EXPECT_TRUE(std::find(std::begin(sizes), std::end(sizes), left.size()) != std::end(sizes) &&
                        left == PictureText(left.size()))
                << left.size() << " bytes";
        }
    }
    EXPECT_EQ(ReadFile(Path(L"other name.bmp")), ReadFile(Path(L"linked.bmp")));
    EXPECT_EQ(Entries(dir_), "linked.bmp other name.bmp replaced.bmp");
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
    WriteFile(folder / "earlier.bmp", "earlier");
    const std::vector<std::uint8_t> large(static_cast<std::size_t>(free.QuadPart) + 100000, 0x42);
    EXPECT_TRUE(SaveFailure(folder / "earlier.bmp", large).starts_with("EWriteError: "));
    EXPECT_EQ(ReadFile(folder / "earlier.bmp"), "earlier");
    EXPECT_EQ(Entries(folder), "earlier.bmp");
    fs::remove(folder / "earlier.bmp");
}

} // namespace
