#pragma once

#include <string>
#include <sys/types.h>

// A new empty folder in `parent` (/tmp, on the disk here), owned by `owner`
// and `group`, removed with everything in it at the end of the scope.
class ScratchFolder {
public:
    ScratchFolder(uid_t owner, gid_t group, const std::string& parent = "/tmp");
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::string& Name() const { return name_; }

private:
    std::string name_;
};
