#pragma once

#include "errors.h"

#include <string>
#include <system_error>

// The file cannot be created or replaced: "ファイル <name> を作成できません",
// the name as the user gave it. Reason() is the system's own word on why
// ("Permission denied"), for a program that shows it apart from the message;
// Code() the system's error, for a program that acts on it (an errno on
// POSIX; empty where the system's words alone were given).
class EFCreateError : public Exception {
public:
    EFCreateError(const std::string& shownName, std::error_code code);
    EFCreateError(const std::string& shownName, const std::string& reason);
    const std::string& Reason() const { return reason_; }
    std::error_code Code() const { return code_; }

private:
    std::string reason_;
    std::error_code code_;
};

// Writing the file ended short, for instance on a full disk, or stalled.
// Reason() and Code() as above. FileIncomplete() tells that the earlier file
// was being written in place when it failed: its old contents are no longer
// whole, and the new ones not all there. Otherwise an earlier file is as it
// was.
class EWriteError : public Exception {
public:
    explicit EWriteError(std::error_code code, bool fileIncomplete = false);
    explicit EWriteError(const std::string& reason);
    const std::string& Reason() const { return reason_; }
    std::error_code Code() const { return code_; }
    bool FileIncomplete() const { return fileIncomplete_; }

private:
    std::string reason_;
    std::error_code code_;
    bool fileIncomplete_ = false;
};
