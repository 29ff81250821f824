#pragma once

#include "exception.h"

#include <string>
#include <string_view>

// The message of any failure: the whole of ours, what() of others.
std::string FailureMessage(const std::exception& failure);

// A field's text is not an integer.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// The message as the error box shows it: a "." is appended unless the message
// is empty or already ends in "." or in an ASCII character below it (a space,
// "!", ")", ",", ...). Any non-ASCII character counts as above ".", so a
// message ending in Japanese gets its ".".
std::string ReportText(std::string_view message);
