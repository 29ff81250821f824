#pragma once

#include "exception.h"

#include <string>
#include <string_view>

// The message of any failure: the whole of ours, what() of others.
std::string FailureMessage(const std::exception& failure);

// A field's text is not an integer.
class EConvertError : public Exception {
public:
    explicit EConvertError(const std::string& message, std::string_view setting = {})
        : Exception(message), setting_(setting)
    {
    }

    // The setting whose text failed ("FinAngle"), so that whoever reports the
    // failure can point to where that setting is typed; empty when the text
    // was no setting's.
    const std::string& Setting() const { return setting_; }

private:
    std::string setting_;
};

// The message as the error box shows it: a "." is appended unless the message
// is empty or already ends in "." or in an ASCII character below it (a space,
// "!", ")", ",", ...). Any non-ASCII character counts as above ".", so a
// message ending in Japanese gets its ".".
std::string ReportText(std::string_view message);
