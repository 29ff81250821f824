#pragma once

#include <filesystem>
#include <string>

// A new empty folder in the system's temporary folder, its name starting
// with `prefix`, removed with all that it holds at the end of the scope,
// read-only files included (which Windows would not remove).
class FreshFolder {
public:
    explicit FreshFolder(const std::string& prefix);
    FreshFolder(const FreshFolder&) = delete;
    FreshFolder& operator=(const FreshFolder&) = delete;
    ~FreshFolder();

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};
