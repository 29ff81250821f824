// The steps of a save, the same on every system; each system's bodies of
// SaveTarget, TemporaryFile, FileHandle and FileFacts carry them out.
#include "stimulus_file.h"

#include "file_facts.h"
#include "name_changed.h"
#include "save_target.h"
#include "system_errors.h"
#include "temporary_file.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A pipe or a device may take no byte for this long, and its whole save may
// take this long: a reader that never reads, or reads a page now and then,
// must not hold the program.
constexpr std::chrono::milliseconds StallLimit = 3s;
constexpr std::chrono::milliseconds DeviceSaveLimit = 10s;
// How long a save that writes a file in place waits for another program's
// lock on it (another save of it, a reader's flock -s).
constexpr std::chrono::milliseconds LockWait = 3s;
// How long a save starts over while the name changes under it.
constexpr std::chrono::milliseconds NameChangeLimit = 3s;

// What a save that fails says of the new file that it could not remove
// again: where it stays.
std::string LeftAs(const TemporaryFile& file)
{
    const std::u8string name = file.Name().u8string();
    return "The new file could not be removed and stays as " + std::string(name.begin(), name.end());
}

// Fails a save whose new file could not take the name, with the system's
// reason: the name as it was, and the new file removed again, or named
// where it stays.
[[noreturn]] void Abandon(TemporaryFile& file, const std::string& shownName, SystemError error)
{
    if (file.Discard() != 0)
        Refuse(shownName, error, LeftAs(file));
    Refuse(shownName, error);
}

// A new file: written complete and flushed before it takes the name, which
// must still be free.
void Create(SaveTarget& target, const std::string& shownName, std::span<const std::uint8_t> bytes)
{
    TemporaryFile file(target.Folder(), target.Name(), TemporaryFile::Purpose::NewFile, target.NamesStay());
    if (file.Error())
        Refuse(shownName, file.Error());
    file.File().WriteAt(0, bytes);
    file.File().Flush();
    if (const SystemError error = file.PutInPlace(nullptr))
        Abandon(file, shownName, error);
}

// Makes room for `bytes` in a file of `oldSize` bytes before any of them
// changes: the file system's own reservation, or else the part beyond the
// old end written first (the rest has its room already), and cut off again
// if that fails.
void Reserve(FileHandle& file, std::uint64_t oldSize, std::span<const std::uint8_t> bytes)
{
    if (file.ReserveRoom(bytes.size()) || bytes.size() <= oldSize)
        return;
    try {
        file.WriteAt(oldSize, bytes.subspan(static_cast<std::size_t>(oldSize)));
    } catch (const EWriteError& error) {
        try {
            file.CutTo(oldSize);
        } catch (const EWriteError&) {
            throw EWriteError(error.Code(), true); // the old bytes are whole, but followed by others
        }
        throw;
    }
}

// Writes the earlier file itself, as an editor does where a new file could
// not take its place unchanged. Other saves of the same file wait their
// turn, and the whole new size is reserved before a byte changes, so that a
// full disk or a limit on file sizes fails the save with the file as it was.
// A failure after that (a disk that breaks, a crash) leaves it incomplete,
// and says so.
void WriteInPlace(FileHandle& file, const FileFacts& facts, const std::string& shownName,
                  std::span<const std::uint8_t> bytes)
{
    // Another program's lock (a reader's flock -s, another save) is waited
    // out for a while; after that nothing has changed yet.
    if (const SystemError error = file.Lock(LockWait))
        Refuse(shownName, error, "Locked by another program");
    const std::uint64_t oldSize = file.Size();
    Reserve(file, oldSize, bytes);
    try {
        file.WriteAt(0, bytes);
        // Cut only when shorter: some file systems (FAT) refuse to set the
        // size that a file has already.
        if (bytes.size() < oldSize)
            file.CutTo(bytes.size());
        // The set-ID bits that the system drops when an ordinary user writes.
        Adopt(file, facts);
        file.Flush();
        file.Close();
    } catch (const EWriteError& error) {
        throw EWriteError(error.Code(), true);
    }
}

// A new file with all that the earlier one was, renamed over it, so that a
// failure at any point leaves the earlier file whole. False, with nothing
// left, where the earlier file is to be written in place instead: the folder
// takes no new file from this user, or the new file, written, could not get
// all that the earlier one was. Any other failure fails the save, the
// earlier file as it was: a disk that fails a rename is no place to risk a
// write in place.
bool Renamed(SaveTarget& target, const FileFacts& facts, const std::string& shownName,
             std::span<const std::uint8_t> bytes)
{
    TemporaryFile newFile(target.Folder(), target.Name(), TemporaryFile::Purpose::Replacement);
    if (const SystemError error = newFile.Error()) {
        if (RefusesNewFiles(error))
            return false;
        Refuse(shownName, error);
    }
    newFile.File().WriteAt(0, bytes);
    // After the write, which drops an ordinary user's set-ID bits.
    Adopt(newFile.File(), facts);
    if (!RenameKeepsEverything(facts, FactsOf(newFile.File()))) {
        if (const SystemError error = newFile.Discard())
            Refuse(shownName, error, LeftAs(newFile));
        return false;
    }
    newFile.File().Flush();
    if (const SystemError error = newFile.PutInPlace(&target.File()))
        Abandon(newFile, shownName, error);
    return true;
}

// An earlier file: replaced by a new one, or written in place where the
// look or its facts say at once that no new file could take its place (see
// WriteStimulusFile).
void Replace(SaveTarget& target, const std::string& shownName, std::span<const std::uint8_t> bytes)
{
    const FileFacts facts = FactsOf(target.File());
    if (NewFileCouldTakeItsPlace(facts, target.Renamable()) && Renamed(target, facts, shownName, bytes))
        return;
    WriteInPlace(target.File(), facts, shownName, bytes);
}

void Save(SaveTarget& target, const std::string& shownName, std::span<const std::uint8_t> bytes,
          Clock::time_point deadline)
{
    switch (target.What()) {
    case SaveTarget::Kind::Missing:
        return Create(target, shownName, bytes);
    case SaveTarget::Kind::RegularFile:
        return Replace(target, shownName, bytes);
    case SaveTarget::Kind::Device:
        target.File().WriteWithin(bytes, StallLimit, deadline);
        return target.File().Close();
    }
}

} // namespace

void WriteStimulusFile(const std::filesystem::path& path, const std::string& shownName,
                       std::span<const std::uint8_t> bytes)
{
    if (path.empty())
        Refuse(shownName, NoSuchFile);
    // A NUL would end the name early for the file system: the file would be
    // written under another name than the one given.
    if (path.native().find(std::filesystem::path::value_type()) != std::filesystem::path::string_type::npos)
        Refuse(shownName, InvalidName);
    const Clock::time_point deadline = Clock::now() + DeviceSaveLimit;
    const Clock::time_point giveUp = Clock::now() + NameChangeLimit;
    // The name may change between the look and the rename: another save of
    // the same name was quicker (four saves at once overtake each other
    // over and over), or someone swapped a link in. From the start again,
    // until the name holds still or a few seconds have passed.
    for (;;) {
        try {
            SaveTarget target(path, shownName);
            return Save(target, shownName, bytes, deadline);
        } catch (const ENameChanged&) {
            if (Clock::now() >= giveUp)
                Refuse(shownName, TryAgain, "Changed by another program during the save");
        }
    }
}
