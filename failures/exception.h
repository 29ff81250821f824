#pragma once

#include <stdexcept>
#include <string>

// The failures that end an action. Each carries the message that the user
// sees (UTF-8); the edge of an event handler, or of a front end, reports it.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message, const std::string& detail = {})
        : std::runtime_error(message),
          message_(message),
          detail_(detail)
    {
    }

    // The whole message. A pasted field text can hold a NUL character, at
    // which what() would cut the message short.
    const std::string& Message() const { return message_; }
    // What the user must know beyond the message, on a line of its own (a
    // file left incomplete); empty for most failures.
    const std::string& Detail() const { return detail_; }

private:
    std::string message_;
    std::string detail_;
};
