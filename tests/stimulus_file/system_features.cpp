#include "system_features.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <seccomp.h>

namespace {

// The bit that tells O_TMPFILE from O_DIRECTORY, which it includes.
constexpr scmp_datum_t UnnamedBit = O_TMPFILE & ~O_DIRECTORY;

} // namespace

const char* NameOf(Feature feature)
{
    switch (feature) {
    case Feature::UnnamedFiles:
        return "without unnamed files";
    case Feature::DescriptorLinks:
        return "without links of a descriptor";
    case Feature::Reservation:
        return "without reservations";
    case Feature::Locks:
        return "without locks";
    case Feature::FlagChanges:
        return "without changes of flags";
    case Feature::Renames:
        return "without renames";
    case Feature::Writes:
        return "with writes that fail";
    }
    return "";
}

bool TurnOff(Feature feature)
{
    scmp_filter_ctx filter = ::seccomp_init(SCMP_ACT_ALLOW);
    if (!filter)
        return false;
    int added = -1;
    switch (feature) {
    case Feature::UnnamedFiles:
        added = ::seccomp_rule_add(filter, SCMP_ACT_ERRNO(EOPNOTSUPP), SCMP_SYS(openat), 1,
                                   SCMP_A2(SCMP_CMP_MASKED_EQ, UnnamedBit, UnnamedBit));
        break;
    case Feature::DescriptorLinks:
        added = ::seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOENT), SCMP_SYS(linkat), 1,
                                   SCMP_A4(SCMP_CMP_MASKED_EQ, AT_EMPTY_PATH, AT_EMPTY_PATH));
        break;
    case Feature::Reservation:
        added = ::seccomp_rule_add(filter, SCMP_ACT_ERRNO(EOPNOTSUPP), SCMP_SYS(fallocate), 0);
        break;
    case Feature::Locks:
        added = ::seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOLCK), SCMP_SYS(flock), 0);
        break;
    case Feature::FlagChanges:
        added = ::seccomp_rule_add(filter, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(ioctl), 1,
                                   SCMP_A1(SCMP_CMP_EQ, FS_IOC_SETFLAGS));
        break;
    case Feature::Renames:
        added = ::seccomp_rule_add(filter, SCMP_ACT_ERRNO(EBUSY), SCMP_SYS(renameat), 0);
        break;
    case Feature::Writes:
        added = ::seccomp_rule_add(filter, SCMP_ACT_ERRNO(EIO), SCMP_SYS(pwrite64), 0);
        break;
    }
    const bool loaded = added == 0 && ::seccomp_load(filter) == 0;
    ::seccomp_release(filter);
    return loaded;
}
