#pragma once

#include "errors.h"

#include <string>

// The file cannot be created or replaced: "ファイル <name> を作成できません",
// the name as the user gave it. Reason() is the system's own word on why
// ("Permission denied"), for a program that shows it apart from the message.
class EFCreateError : public Exception {
public:
    EFCreateError(const std::string& shownName, const std::string& reason);
    const std::string& Reason() const { return reason_; }

private:
    std::string reason_;
};

// Writing the file ended short, for instance on a full disk, or stalled.
// Reason() as above. FileIncomplete() tells that the earlier file was being
// written in place when it failed: its old contents are no longer whole, and
// the new ones not all there. Otherwise an earlier file is as it was.
class EWriteError : public Exception {
public:
    explicit EWriteError(const std::string& reason, bool fileIncomplete = false);
    const std::string& Reason() const { return reason_; }
    bool FileIncomplete() const { return fileIncomplete_; }

private:
    std::string reason_;
    bool fileIncomplete_;
};
