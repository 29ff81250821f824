#pragma once

#include <string>
#include <sys/types.h>

// A new empty folder under /tmp, owned by `owner` and `group`, removed with
// everything in it at the end of the scope.
class ScratchFolder {
public:
    ScratchFolder(uid_t owner, gid_t group);
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::string& Name() const { return name_; }

private:
    std::string name_;
};
