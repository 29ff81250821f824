/*
 * Swaps a kernel setting's value and restores the earlier one on destruction.
 */
#include "kernel_setting.h"

#include <fstream>

namespace {

bool Write(const std::string& path, const std::string& value)
{
    std::ofstream file(path);
    file << value << '\n';
    // The stream buffers the value, so a refusal by the kernel shows only at the flush.
    return static_cast<bool>(file.flush());
}

} // namespace

KernelSetting::KernelSetting(const std::string& name, const std::string& value)
    : path_("/proc/sys/" + name)
{
    std::ifstream(path_) >> before_;
    changed_ = !before_.empty() && Write(path_, value);
}

KernelSetting::~KernelSetting()
{
    if (changed_)
        Write(path_, before_);
}
