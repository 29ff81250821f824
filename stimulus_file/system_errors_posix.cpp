/*
 * Takes errno values as they are: the generic category words them, and EACCES or EPERM means a
 * refusing folder.
 */
#include "system_errors.h"

#include <cerrno>

const SystemError NoSuchFile = ENOENT;
const SystemError InvalidName = EINVAL;
const SystemError TryAgain = EAGAIN;

std::error_code ErrorCodeOf(SystemError error)
{
    return {error, std::generic_category()};
}

bool RefusesNewFiles(SystemError error)
{
    return error == EACCES || error == EPERM;
}
