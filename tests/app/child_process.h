#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What a finished child process left: its exit status and what it wrote to
// standard error (line ends as "\n" on every system).
struct TChildOutcome {
    int ExitCode = -1;  // -1 when it did not exit by itself (killed by a signal)
    int Signal = 0;     // the signal that ended it, POSIX only
    std::string StandardError;
};

// Runs `command` (the program first, then its arguments: bytes on POSIX,
// UTF-8 on Windows) in the folder `directory` and waits for it to end. Its
// standard input is empty; its standard output goes to the file
// `standardOutput`, or is discarded when that is empty.
TChildOutcome RunChild(const std::vector<std::string>& command, const std::filesystem::path& directory,
                       const std::filesystem::path& standardOutput = {});
