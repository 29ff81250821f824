/*
 * Makes chosen system calls fail with a set errno, by a seccomp filter in the calling process. A
 * table gives each feature its calls, error and argument conditions; TurnOff turns that entry into
 * filter rules and loads them, and NameOf reads its label. A loaded filter cannot be taken out
 * again, so TurnOff belongs in a child process.
 */
#include "system_features.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio> // RENAME_NOREPLACE
#include <fcntl.h>
#include <linux/fs.h>
#include <seccomp.h>
#include <vector>

namespace {

// The bit that tells O_TMPFILE from O_DIRECTORY, which it includes.
constexpr scmp_datum_t UnnamedBit = O_TMPFILE & ~O_DIRECTORY;

// How a feature is turned off: the calls that answer `error`, when their
// arguments match.
struct Off {
    Feature feature;
    const char* name;
    std::vector<int> calls;
    int error;
    // All must hold for a call to fail; when empty, the call fails whatever its arguments.
    std::vector<scmp_arg_cmp> arguments;
};

// Every Feature needs an entry, as Find dereferences its result unchecked. SCMP_A2 is the third
// argument, counted from 0: for openat the flags, so a plain O_DIRECTORY open still passes.
const Off Offs[] = {
    {Feature::UnnamedFiles,
     "without unnamed files",
     {SCMP_SYS(openat)},
     EOPNOTSUPP,
     {SCMP_A2(SCMP_CMP_MASKED_EQ, UnnamedBit, UnnamedBit)}},
    {Feature::DescriptorLinks,
     "without links of a descriptor",
     {SCMP_SYS(linkat)},
     ENOENT,
     {SCMP_A4(SCMP_CMP_MASKED_EQ, AT_EMPTY_PATH, AT_EMPTY_PATH)}},
    {Feature::Reservation, "without reservations", {SCMP_SYS(fallocate)}, EOPNOTSUPP, {}},
    {Feature::Locks, "without locks", {SCMP_SYS(flock)}, ENOLCK, {}},
    {Feature::FlagChanges,
     "without changes of flags",
     {SCMP_SYS(ioctl)},
     EPERM,
     {SCMP_A1(SCMP_CMP_EQ, FS_IOC_SETFLAGS)}},
    {Feature::ModeChanges, "without changes of modes", {SCMP_SYS(fchmod)}, EPERM, {}},
    {Feature::Renames, "without renames", {SCMP_SYS(renameat), SCMP_SYS(renameat2)}, ENOSYS, {}},
    {Feature::NoReplace,
     "without renames that replace nothing",
     {SCMP_SYS(renameat2)},
     EINVAL,
     {SCMP_A4(SCMP_CMP_MASKED_EQ, RENAME_NOREPLACE, RENAME_NOREPLACE)}},
    {Feature::Links, "without links", {SCMP_SYS(linkat)}, EPERM, {}},
    {Feature::Removals, "without removals", {SCMP_SYS(unlinkat)}, EPERM, {}},
    {Feature::Writes, "with writes that fail", {SCMP_SYS(pwrite64)}, EIO, {}},
};

const Off& Find(Feature feature)
{
    return *std::find_if(std::begin(Offs), std::end(Offs),
                         [feature](const Off& off) { return off.feature == feature; });
}

} // namespace

const char* NameOf(Feature feature)
{
    return Find(feature).name;
}

bool TurnOff(Feature feature, int error)
{
    const Off& off = Find(feature);
    scmp_filter_ctx filter = ::seccomp_init(SCMP_ACT_ALLOW);
    bool loaded = filter != nullptr;
    // One rule per call: Renames adds two, for renameat and renameat2. After a failure the rest
    // are skipped and nothing is loaded.
    for (const int call : off.calls)
        loaded = loaded &&
                 ::seccomp_rule_add_array(filter, SCMP_ACT_ERRNO(static_cast<std::uint32_t>(error ? error : off.error)),
                                          call, static_cast<unsigned>(off.arguments.size()), off.arguments.data()) == 0;
    // From here the kernel holds the filter; the release below frees only the library's copy.
    loaded = loaded && ::seccomp_load(filter) == 0;
    ::seccomp_release(filter);
    return loaded;
}
