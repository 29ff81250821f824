// The Windows look-up: the name made whole as Windows reads it, in the form
// that every call takes however long it is ("\\?\C:\..."), then resolved by
// the system, links included, to the final file, whose own folder is held
// open so that it cannot be renamed or removed meanwhile.
#include "save_target.h"

#include "name_changed.h"
#include "system_errors.h"
#include "windows_files.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cwctype>
#include <string_view>
#include <utility>

namespace {

// The last name of a path as given: after its last "\" or "/", or after the
// drive of "C:name".
std::wstring_view LastName(std::wstring_view path)
{
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash != std::wstring_view::npos)
        return path.substr(slash + 1);
    return path.size() >= 2 && path[1] == L':' ? path.substr(2) : path;
}

// The names that Windows takes for its devices in every folder, as it finds
// them: the last name up to its first "." or ":", trailing blanks dropped,
// in any case ("nul.bmp", "NUL:.png", "aux .txt", "com1:" and "com¹").
bool NamesADevice(std::wstring_view name)
{
    std::wstring stem(name.substr(0, name.find_first_of(L".:")));
    while (!stem.empty() && stem.back() == L' ')
        stem.pop_back();
    std::transform(stem.begin(), stem.end(), stem.begin(), [](wchar_t c) { return std::towupper(c); });
    static constexpr std::array<std::wstring_view, 6> named = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
    if (std::find(named.begin(), named.end(), stem) != named.end())
        return true;
    static constexpr std::wstring_view numbered = L"0123456789\u00B9\u00B2\u00B3";
    return stem.size() == 4 && (stem.starts_with(L"COM") || stem.starts_with(L"LPT")) &&
           numbered.find(stem[3]) != std::wstring_view::npos;
}

// `given` made whole: a \\?\ path as it stands, any other as Windows makes
// it whole (the current folder, "." and "..", "/" read as "\"), then put in
// the \\?\ form, so that a path of any length names what it says; a path
// in \\.\ form so too: "\\.\C:\x.bmp" names that file, "\\.\nul" the
// device. ERROR_INVALID_NAME where Windows took a file's name for a device's.
SystemError WholePath(const std::wstring& given, std::wstring& whole)
{
    if (given.starts_with(L"\\\\?\\")) {
        whole = given;
        return 0;
    }
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0)
            return ::GetLastError();
        const bool fits = length < full.size();
        full.resize(length);
        if (fits)
            break;
    }
    if (full.starts_with(L"\\\\.\\")) {
        if (!given.starts_with(L"\\\\.\\"))
            return ERROR_INVALID_NAME;
        whole = L"\\\\?\\" + full.substr(4);
    } else if (full.starts_with(L"\\\\")) {
        whole = L"\\\\?\\UNC\\" + full.substr(2);
    } else {
        whole = L"\\\\?\\" + full;
    }
    return 0;
}

// A whole path's folder and last name; a drive's root keeps its "\".
std::pair<std::wstring, std::wstring> Split(const std::wstring& whole)
{
    const std::size_t slash = whole.rfind(L'\\');
    std::wstring folder = whole.substr(0, slash);
    if (folder.ends_with(L':'))
        folder += L'\\';
    return {folder, whole.substr(slash + 1)};
}

// Whether the folder holds an entry of this whole name that the system
// shows as no file: wine's view of a link to nothing, which it neither opens
// nor describes, but which its search for that very name finds and then
// skips (ERROR_NO_MORE_FILES, where a free name gives ERROR_FILE_NOT_FOUND).
bool HiddenEntryAt(const std::wstring& whole)
{
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(whole.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return ::GetLastError() == ERROR_NO_MORE_FILES;
    ::FindClose(search);
    return false;
}

// Opening the folder for nothing but holding it: others may read and write
// in it, but neither rename nor remove it while the save holds it.
FileHandle OpenFolder(const std::wstring& folder, const std::string& shownName)
{
    Opened opened = OpenRetrying(folder, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS);
    if (opened.error)
        Refuse(shownName, opened.error);
    return std::move(opened.handle);
}

} // namespace

SaveTarget::SaveTarget(const std::filesystem::path& path, const std::string& shownName)
{
    const std::wstring& given = path.native();
    // A device's name in a file's place is refused: the picture would go
    // nowhere while the save claimed a file. Its own path (\\.\nul) is
    // written.
    if (!given.starts_with(L"\\\\?\\") && !given.starts_with(L"\\\\.\\") && NamesADevice(LastName(given)))
        Refuse(shownName, ERROR_INVALID_NAME);
    std::wstring whole;
    if (const SystemError error = WholePath(given, whole))
        Refuse(shownName, error);
    if (whole.ends_with(L'\\')) // "C:\pictures\": a folder
        Refuse(shownName, ERROR_ACCESS_DENIED);

    // Opened for writing, shared with no other program meanwhile; a link is
    // followed by the system. A folder is refused here.
    Opened file = OpenRetrying(whole, GENERIC_WRITE | READ_CONTROL, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (file.error == ERROR_FILE_NOT_FOUND) {
        // A name that is there but leads nowhere, a link to nothing, is
        // refused and stays a link: the new file would replace the link
        // itself (wine renames over it), and where the link points is more
        // than the system always tells (wine shows no link's text). A file
        // that came back meanwhile (wine renames over a file in two steps)
        // is looked at again.
        const DWORD attributes = ::GetFileAttributesW(whole.c_str());
        if ((attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) ||
            (attributes == INVALID_FILE_ATTRIBUTES && HiddenEntryAt(whole)))
            Refuse(shownName, ERROR_FILE_NOT_FOUND);
        if (attributes != INVALID_FILE_ATTRIBUTES)
            throw ENameChanged();
        const auto [folder, name] = Split(whole);
        folder_ = OpenFolder(folder, shownName);
        name_ = name;
        return;
    }
    if (file.error)
        Refuse(shownName, file.error);
    file_ = std::move(file.handle);
    if (::GetFileType(file_.Get()) != FILE_TYPE_DISK) {
        kind_ = Kind::Device;
        return;
    }
    kind_ = Kind::RegularFile;
    // A read-only file was made so on purpose and is not ours to replace,
    // even for an administrator (or for root, under wine).
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(file_.Get(), &information) ||
        (information.dwFileAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        Refuse(shownName, ERROR_ACCESS_DENIED);

    // The file's own folder and name, links resolved: the file is replaced
    // there, and a link keeps pointing to it. Where the system cannot tell
    // them, the save fails before it writes anything: a name that is not the
    // file's own would put the picture elsewhere.
    std::filesystem::path final;
    if (const SystemError error = FinalPathOf(file_, final))
        Refuse(shownName, error);
    const auto [folder, name] = Split(final.native());
    if (name.empty()) // a disk or volume (\\.\C:), not a file
        Refuse(shownName, ERROR_ACCESS_DENIED);
    FileIdentity there;
    if (!IdentityAt(final, there) || there != file_.Identity())
        throw ENameChanged();
    folder_ = OpenFolder(folder, shownName);
    name_ = name;
}
