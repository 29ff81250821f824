#pragma once

#include <cstddef>
#include <filesystem>

// The hidden names under which a new file waits for the name `target` in
// its folder: "." + as much of the target's name as the folder's limit on
// name length leaves + "." + six random letters and digits. A cut never
// splits a character (UTF-8 on POSIX, UTF-16 on Windows).
class TemporaryNames {
public:
    TemporaryNames(const std::filesystem::path& target, std::size_t maxLength);

    std::filesystem::path Random() const;

private:
    std::filesystem::path::string_type prefix_;
};
