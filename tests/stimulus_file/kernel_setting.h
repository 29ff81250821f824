#pragma once

#include <string>

// A setting of the kernel under /proc/sys (fs/protected_regular ...), given
// a value for the life of this object and then set back, so that a test can
// show the writer's behaviour where the kernel does not protect a user.
// Needs root; Changed() tells whether it could be set.
class KernelSetting {
public:
    KernelSetting(const std::string& name, const std::string& value);
    KernelSetting(const KernelSetting&) = delete;
    KernelSetting& operator=(const KernelSetting&) = delete;
    ~KernelSetting();

    bool Changed() const { return changed_; }

private:
    std::string path_;
    std::string before_;
    bool changed_ = false;
};

// The kernel's protections of shared folders off (fs.protected_symlinks,
// protected_hardlinks, protected_regular, protected_fifos at 0), as on many
// systems: what the writer refuses there, it refuses by its own rules.
struct KernelProtectionsOff {
    KernelSetting symlinks{"fs/protected_symlinks", "0"};
    KernelSetting hardlinks{"fs/protected_hardlinks", "0"};
    KernelSetting regular{"fs/protected_regular", "0"};
    KernelSetting fifos{"fs/protected_fifos", "0"};
};
