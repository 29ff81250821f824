// The installer as a user runs it, under wine: msiexec installs the program
// under Program Files with its Start-menu entry, the entry starts it, and
// msiexec removes all of it again.

#include "program.h"
#include "wide_text.h"

#include <shlobj.h>

#include <filesystem>

namespace {

using namespace std::chrono_literals;

// Serves both as the shortcut's file name and as the display name in the registry, so the package
// has to use this exact text for both.
const std::wstring EntryName = L"特殊実験・ミュラー・リヤー錯視の測定（調整法）";

// Returns the exit code, or the system's error if the process did not start, so 0 means success
// either way. The command line is taken by value because CreateProcessW may write into it.
DWORD RunToItsEnd(std::wstring commandLine)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return GetLastError();
    // Waits two minutes at most. If the process is still running then, the status read below is
    // STILL_ACTIVE (259), which callers see as a failure.
    WaitForSingleObject(process.hProcess, 120000);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return status;
}

std::filesystem::path KnownFolder(REFKNOWNFOLDERID id)
{
    PWSTR path = nullptr;
    std::filesystem::path folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path)))
        folder = path;
    // The path is to be freed even when the call failed; freeing null does nothing.
    CoTaskMemFree(path);
    return folder;
}

// The menu entry, for all users or for the user who installed it.
std::filesystem::path MenuEntry()
{
    for (const KNOWNFOLDERID& folder : {FOLDERID_CommonPrograms, FOLDERID_Programs}) {
        const auto entry = KnownFolder(folder) / (EntryName + L".lnk");
        if (std::filesystem::exists(entry))
            return entry;
    }
    return {};
}

// Whether the system's list of installed programs has one of that name.
bool ListedAsInstalled()
{
    HKEY uninstall = nullptr;
    // Asks for the 64-bit view of the registry, whichever kind of process the test runs as.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall", 0,
                      KEY_READ | KEY_WOW64_64KEY, &uninstall) != ERROR_SUCCESS)
        return false;
    bool listed = false;
    wchar_t product[256];
    for (DWORD index = 0; !listed; ++index) {
        // The call replaces the size with the length of the key's name, so it is set again for
        // each key.
        DWORD size = 256;
        if (RegEnumKeyExW(uninstall, index, product, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        wchar_t name[256] = {};
        DWORD bytes = sizeof name;
        // A key without a display name makes the read fail and simply counts as no match.
        listed =
            RegGetValueW(uninstall, product, L"DisplayName", RRF_RT_REG_SZ, nullptr, name, &bytes) == ERROR_SUCCESS &&
            EntryName == name;
    }
    RegCloseKey(uninstall);
    return listed;
}

} // namespace

TEST(InstallerTest, InstallsStartsFromTheMenuAndRemovesEverything)
{
    const std::wstring package = std::filesystem::u8path(INSTALLER_FILE).wstring();
    const std::filesystem::path folder = KnownFolder(FOLDERID_ProgramFilesX64) / L"Mueller-Lyer";

    // With /qn msiexec shows no window, so nothing waits for an answer; the quotes keep a path
    // with spaces in one piece.
    ASSERT_EQ(RunToItsEnd(L"msiexec /i \"" + package + L"\" /qn"), 0u);
    EXPECT_TRUE(std::filesystem::exists(folder / L"mueller-lyer.exe"));
    EXPECT_TRUE(std::filesystem::exists(folder / L"LICENSE.txt"));
    EXPECT_TRUE(ListedAsInstalled());
    const std::filesystem::path entry = MenuEntry();
    ASSERT_FALSE(entry.empty()) << "no Start-menu entry named " << Utf8(EntryName);

    {
        TProgram program(entry.wstring());
        ASSERT_NE(program.Window(), nullptr);
        // The program is closed before the removal below, since Windows does not delete the file
        // of a running executable.
        PostMessageW(program.Window(), WM_CLOSE, 0, 0);
        DWORD status = 1;
        EXPECT_TRUE(program.EndsWithin(10s, status));
    }

    EXPECT_EQ(RunToItsEnd(L"msiexec /x \"" + package + L"\" /qn"), 0u);
    // The folder itself has to be gone, not just the two files checked above.
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_TRUE(MenuEntry().empty());
    EXPECT_FALSE(ListedAsInstalled());
}
