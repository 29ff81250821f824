#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The program's arguments as the system gives them. On POSIX they are bytes,
// kept as they are, whether valid UTF-8 or not; on Windows they are read from
// the UTF-16 command line, not through the ANSI code page, which would lose
// every character outside it.
class NativeArguments {
public:
    NativeArguments(int argc, char* argv[]);

    // Each argument as text for the option parser: the bytes on POSIX, UTF-8
    // on Windows. The program's name comes first.
    const std::vector<std::string>& Texts() const { return texts_; }

    // The file name that the argument `text` (one of Texts()) names, in the
    // file system's own encoding, unchanged.
    std::filesystem::path PathOf(const std::string& text) const;

private:
    std::vector<std::string> texts_;
#ifdef _WIN32
    std::vector<std::wstring> wide_;
#endif
};
