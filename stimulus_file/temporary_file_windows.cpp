#include "temporary_file.h"

#include "name_changed.h"
#include "temporary_names.h"
#include "windows_files.h"

#include <windows.h>

#include <chrono>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

namespace {

// The longest name that Windows' file systems take.
constexpr std::size_t NameLimit = 255;

// Has the system delete the file when its last handle closes, by this
// program or by its end, or takes that back.
void DeleteOnClose(const FileHandle& file, bool deleted)
{
    FILE_DISPOSITION_INFO disposition{deleted};
    ::SetFileInformationByHandle(file.Get(), FileDispositionInfo, &disposition, sizeof disposition);
}

// Renames the open `file` to `target`, over a file of that name when
// `replace`; tried again for up to 2 s while another program holds that
// file. 0 or the error.
DWORD RenameTo(const FileHandle& file, const std::filesystem::path& target, bool replace)
{
    const std::wstring& name = target.native();
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t));
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = replace;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::memcpy(rename->FileName, name.data(), rename->FileNameLength);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        if (::SetFileInformationByHandle(file.Get(), FileRenameInfo, rename, static_cast<DWORD>(buffer.size())))
            return 0;
        const DWORD error = ::GetLastError();
        if (error != ERROR_SHARING_VIOLATION || std::chrono::steady_clock::now() >= giveUp)
            return error;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace

// Made the same way for both purposes: its access comes from the folder, as
// any new file's, until Adopt gives a replacement the earlier file's. No
// folder of Windows keeps every name (`namesStay` is never set).
TemporaryFile::TemporaryFile(const FileHandle& folder, const std::filesystem::path& target, Purpose, bool)
    : folder_(folder),
      target_(target)
{
    // The folder by its own whole name: never a name relative to the
    // current folder, which is elsewhere.
    std::filesystem::path place;
    if ((error_ = FinalPathOf(folder, place)))
        return;
    const TemporaryNames names(target, NameLimit);
    // Another program may take a name first: try others.
    for (int attempt = 0; attempt < 100 && !file_.IsOpen(); ++attempt) {
        name_ = names.Random();
        file_ = FileHandle(::CreateFileW((place / name_).c_str(), GENERIC_WRITE | DELETE | READ_CONTROL | WRITE_DAC, 0,
                                         nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        const DWORD error = ::GetLastError();
        if (!file_.IsOpen() && error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            error_ = error;
            break;
        }
    }
    if (!file_.IsOpen()) {
        error_ = error_ ? error_ : ERROR_FILE_EXISTS;
        name_.clear();
        return;
    }
    DeleteOnClose(file_, true);
}

TemporaryFile::~TemporaryFile()
{
    static_cast<void>(Discard());
}

// The system removes the file as its handle closes, at the latest when the
// program ends.
SystemError TemporaryFile::Discard()
{
    if (!placed_ && !discarded_ && file_.IsOpen())
        DeleteOnClose(file_, true);
    discarded_ = true;
    return 0;
}

SystemError TemporaryFile::PutInPlace(FileHandle* earlier)
{
    std::filesystem::path place;
    if (const SystemError error = FinalPathOf(folder_, place))
        return error;
    const std::filesystem::path target = place / target_;
    // Windows replaces no file that is open: the earlier one is let go.
    std::optional<FileIdentity> identity;
    if (earlier) {
        identity = earlier->Identity();
        *earlier = FileHandle();
    }
    // The name must still lead to the file that was looked at, or still to none.
    FileIdentity there;
    const bool taken = IdentityAt(target, there);
    if (taken != identity.has_value() || (taken && there != *identity))
        throw ENameChanged();
    DeleteOnClose(file_, false);
    const DWORD error = RenameTo(file_, target, identity.has_value());
    if (error == 0) {
        placed_ = true;
        return 0;
    }
    DeleteOnClose(file_, true);
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
        throw ENameChanged();
    return error;
}
