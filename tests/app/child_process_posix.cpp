/*
 * Runs a program by fork and exec, gathers its standard error from a pipe until the write ends are
 * closed, then waits for it and splits the status into exit code or signal. A child that cannot
 * open its streams, change folder or exec ends with 127, which the caller sees as an ordinary
 * ExitCode; a failed pipe or fork throws.
 */
#include "child_process.h"

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void StartInChild(const std::vector<std::string>& command, const std::filesystem::path& directory,
                               const std::filesystem::path& standardOutput, int errorWriteEnd)
{
    std::vector<char*> argv;
    for (const std::string& argument : command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const int input = ::open("/dev/null", O_RDONLY);
    // Opened before chdir, so a relative output path starts from the caller's folder, while a
    // relative program path starts from `directory`.
    const int output = ::open(standardOutput.empty() ? "/dev/null" : standardOutput.c_str(),
                              O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (input < 0 || output < 0 || ::dup2(input, 0) < 0 || ::dup2(output, 1) < 0 || ::dup2(errorWriteEnd, 2) < 0 ||
        ::chdir(directory.c_str()) != 0)
        ::_exit(127);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

} // namespace

TChildOutcome RunChild(const std::vector<std::string>& command, const std::filesystem::path& directory,
                       const std::filesystem::path& standardOutput)
{
    int error[2];
    // Close-on-exec spares the dup2 copy on descriptor 2.
    if (::pipe2(error, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t child = ::fork();
    if (child == 0)
        StartInChild(command, directory, standardOutput, error[1]);
    ::close(error[1]);
    if (child < 0) {
        ::close(error[0]);
        throw std::runtime_error("fork failed");
    }
    TChildOutcome outcome;
    char buffer[4096];
    // Drained before waitpid: a child blocked on a full pipe would never end.
    for (;;) {
        const ssize_t got = ::read(error[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        outcome.StandardError.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(error[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        outcome.ExitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        outcome.Signal = WTERMSIG(status);
    return outcome;
}
