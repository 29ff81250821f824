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
// Reason() as above.
class EWriteError : public Exception {
public:
    explicit EWriteError(const std::string& reason);
    const std::string& Reason() const { return reason_; }

private:
    std::string reason_;
};
