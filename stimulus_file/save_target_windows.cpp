// The Windows look-up: the system resolves the name, links included, to the
// final file; the save then works in that file's own folder, held open so
// that it cannot be renamed or removed meanwhile.
#include "save_target.h"

#include "file_errors.h"
#include "name_changed.h"
#include "system_errors.h"
#include "windows_files.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cwctype>
#include <string_view>

namespace {

[[noreturn]] void Refuse(const std::string& shownName, SystemError error)
{
    throw EFCreateError(shownName, ErrorCodeOf(error));
}

// The names that Windows takes for its devices in every folder, with or
// without an extension ("nul.bmp" is the null device too).
bool NamesADevice(const std::wstring& name)
{
    std::wstring stem = name.substr(0, name.find(L'.'));
    while (!stem.empty() && stem.back() == L' ')
        stem.pop_back();
    std::transform(stem.begin(), stem.end(), stem.begin(), [](wchar_t c) { return std::towupper(c); });
    static constexpr std::array<std::wstring_view, 6> named = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
    if (std::find(named.begin(), named.end(), stem) != named.end())
        return true;
    // COM1 ... COM9 and LPT1 ... LPT9, with superscript 1, 2 and 3 too.
    static constexpr std::wstring_view numbered = L"123456789\u00B9\u00B2\u00B3";
    return stem.size() == 4 && (stem.starts_with(L"COM") || stem.starts_with(L"LPT")) &&
           numbered.find(stem[3]) != std::wstring_view::npos;
}

// Opening the folder for nothing but holding it: others may read and write
// in it, but neither rename nor remove it while the save holds it.
FileHandle OpenFolder(const std::filesystem::path& folder, const std::string& shownName)
{
    Opened opened = OpenRetrying(folder, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS);
    if (opened.error)
        Refuse(shownName, opened.error);
    return std::move(opened.handle);
}

} // namespace

SaveTarget::SaveTarget(const std::filesystem::path& path, const std::string& shownName)
    : kind_(Kind::Missing)
{
    const std::wstring& given = path.native();
    // A device's own path (\\.\nul, \\.\pipe\...) is written where it stands.
    if (given.starts_with(L"\\\\.\\")) {
        Opened device = OpenRetrying(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, 0);
        if (device.error)
            Refuse(shownName, device.error);
        file_ = std::move(device.handle);
        kind_ = Kind::Device;
        return;
    }
    // A device's name in a file's place is refused: the picture would go
    // nowhere while the save claimed a file. A \\?\ path names files alone.
    if (!given.starts_with(L"\\\\?\\") && NamesADevice(path.filename().native()))
        Refuse(shownName, ERROR_INVALID_NAME);
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    if (error)
        Refuse(shownName, static_cast<SystemError>(error.value()));
    if (!full.has_filename()) // "C:\pictures\": a folder
        Refuse(shownName, ERROR_ACCESS_DENIED);

    // Opened for writing, shared with no other program meanwhile; a link is
    // followed by the system. A folder is refused here.
    Opened file = OpenRetrying(full, GENERIC_WRITE | READ_CONTROL, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (file.error == ERROR_FILE_NOT_FOUND) {
        // A name that is there but leads nowhere: a link to nothing, which
        // Windows would follow to create a file elsewhere, is refused; a file
        // that came back meanwhile (wine renames over a file in two steps)
        // is looked at again.
        const DWORD attributes = ::GetFileAttributesW(full.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
            Refuse(shownName, ERROR_FILE_NOT_FOUND);
        if (attributes != INVALID_FILE_ATTRIBUTES)
            throw ENameChanged();
        folder_ = OpenFolder(full.parent_path(), shownName);
        name_ = full.filename();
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
        (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY))
        Refuse(shownName, ERROR_ACCESS_DENIED);

    // The file's own folder and name, a link resolved: the file is replaced
    // there, and a link keeps pointing to it. Where the system does not name
    // it, it is written in place, through the handle.
    const std::filesystem::path final = FinalPathOf(file_);
    FileIdentity there;
    if (!final.empty() && IdentityAt(final, there) && there == file_.Identity()) {
        folder_ = OpenFolder(final.parent_path(), shownName);
        name_ = final.filename();
    }
}
