/*
 * Takes the words for errno values from the standard library's generic category.
 */
#include "system_reason.h"

#include <cerrno>
#include <system_error>

const SystemError NoSuchFile = ENOENT;
const SystemError InvalidName = EINVAL;

std::string Reason(SystemError error)
{
    return std::generic_category().message(error);
}
