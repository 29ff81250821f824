/*
 * Starts a program with CreateProcessW on a quoted UTF-16 command line, gives it inheritable
 * handles for its three standard streams, gathers standard error from a pipe until it closes, then
 * waits and reads the exit code. Failing to set up the pipe, the streams or the process throws,
 * and the Handle objects close whatever was opened by then.
 */
#include "child_process.h"

#include <windows.h>

#include <stdexcept>

namespace {

std::wstring Wide(const std::string& text)
{
    // MultiByteToWideChar reports an input length of 0 as an error.
    if (text.empty())
        return {};
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

// Quoted so that the C runtime's parsing of the command line gives the
// argument back unchanged: backslashes are doubled only before a quote.
std::wstring Quoted(const std::wstring& argument)
{
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // A run of n backslashes before a quote becomes 2n + 1, the last one escaping the quote:
        // a\"b turns into "a\\\"b". Before another character the run stays as it is.
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

// Owns one handle. Both null and INVALID_HANDLE_VALUE count as empty, since Windows calls differ
// in which they return on failure.
class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE Get() const { return handle_; }
    HANDLE* Out() { return &handle_; }
    void Close()
    {
        if (handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr)
            ::CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

} // namespace

TChildOutcome RunChild(const std::vector<std::string>& command, const std::filesystem::path& directory,
                       const std::filesystem::path& standardOutput)
{
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    Handle errorRead, errorWrite;
    // The child gets the write end alone; the read end is taken out of inheritance.
    if (!::CreatePipe(errorRead.Out(), errorWrite.Out(), &inherited, 0) ||
        !::SetHandleInformation(errorRead.Get(), HANDLE_FLAG_INHERIT, 0))
        throw std::runtime_error("CreatePipe failed");
    Handle input(::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0,
                               nullptr));
    Handle output(::CreateFileW(standardOutput.empty() ? L"NUL" : standardOutput.c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                standardOutput.empty() ? OPEN_EXISTING : CREATE_ALWAYS, 0, nullptr));
    if (input.Get() == INVALID_HANDLE_VALUE || output.Get() == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot open the child's standard input or output");

    std::wstring line;
    for (const std::string& argument : command)
        line += (line.empty() ? L"" : L" ") + Quoted(Wide(argument));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.Get();
    startup.hStdOutput = output.Get();
    startup.hStdError = errorWrite.Get();
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, hence data().
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, directory.c_str(), &startup,
                          &process))
        throw std::runtime_error("CreateProcessW failed");
    Handle thread(process.hThread), child(process.hProcess);
    // While this process held a write end, ReadFile would never see the pipe close.
    errorWrite.Close();

    TChildOutcome outcome;
    char buffer[4096];
    DWORD got = 0;
    while (::ReadFile(errorRead.Get(), buffer, sizeof buffer, &got, nullptr) && got > 0)
        outcome.StandardError.append(buffer, got);
    ::WaitForSingleObject(child.Get(), INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(child.Get(), &code);
    // Codes above INT_MAX, such as 0xC0000005, come out negative.
    outcome.ExitCode = static_cast<int>(code);
    // The C runtime writes "\r\n" for "\n" in text mode.
    std::string::size_type at;
    // Each search starts from the front, so "\r\r\n" loses both carriage returns.
    while ((at = outcome.StandardError.find("\r\n")) != std::string::npos)
        outcome.StandardError.erase(at, 1);
    return outcome;
}
