#include "system_reason.h"

#include <system_error>

std::string Reason(SystemError error)
{
    return std::generic_category().message(error);
}
