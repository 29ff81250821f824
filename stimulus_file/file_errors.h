#pragma once

#include "exception.h"

#include <string>
#include <system_error>

// The file cannot be created or replaced: "ファイル <name> を作成できません",
// the name as the front end gave it; nothing was written, and an earlier
// file is as it was. Code() is the system's error, for a program that acts
// on it (an errno on POSIX); Reason() says why in words: the system's own
// ("Permission denied"), after what happened where the error alone would not
// tell it ("Locked by another program (Resource temporarily unavailable)").
class EFCreateError : public Exception {
public:
    EFCreateError(const std::string& shownName, std::error_code code, const std::string& happened = {});
    const std::string& Reason() const { return reason_; }
    std::error_code Code() const { return code_; }

private:
    std::string reason_;
    std::error_code code_;
};

// Writing the file ended short (a full disk), or stalled. Code() and
// Reason() as above. FileIncomplete() tells that the earlier file was being
// written in place when it failed: its old contents are no longer whole, and
// the new ones not all there. Reason() then ends "; the file is incomplete",
// and so does Detail(), the line that the window adds to its fixed message.
// Otherwise an earlier file is as it was.
class EWriteError : public Exception {
public:
    explicit EWriteError(std::error_code code, bool fileIncomplete = false);
    const std::string& Reason() const { return reason_; }
    std::error_code Code() const { return code_; }
    bool FileIncomplete() const { return fileIncomplete_; }

private:
    std::string reason_;
    std::error_code code_;
    bool fileIncomplete_;
};
