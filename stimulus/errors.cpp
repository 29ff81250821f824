#include "errors.h"

std::string ReportText(std::string_view message)
{
    std::string text(message);
    // In UTF-8 every byte of a non-ASCII character is 0x80 or above.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

std::string FailureMessage(const std::exception& failure)
{
    if (const auto* ours = dynamic_cast<const Exception*>(&failure))
        return ours->Message();
    return failure.what();
}
