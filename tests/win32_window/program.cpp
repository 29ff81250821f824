/*
 * Starts a program by command line or shortcut and watches it from outside, through its process
 * handle and window enumeration. Both constructors fill process_ and end in WaitForWindow, which
 * sets window_; after a failed start window_ stays null, so a caller checks Window() before using
 * the rest. The lookups of controls, focus and error box work from those two fields, and the
 * destructor ends the process and closes its handles. ShowsWithin polls the screen until a
 * control's pixels match.
 */
#include "program.h"

#include "control_ids.h"

#include <shellapi.h>

#include <thread>

namespace {

// Limits the wait for a shortcut's window and, as 30000 ms, the wait for input.
constexpr auto Patience = std::chrono::seconds(30);

RECT ScreenArea(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    OffsetRect(&client, origin.x, origin.y);
    return client;
}

// Search terms and result of one EnumWindows pass: a null Owner accepts any owner, and Window
// stays null when nothing matches.
struct TFound {
    DWORD ProcessId;
    const wchar_t* ClassName;
    HWND Window = nullptr;
    HWND Owner = nullptr;
};

// TRUE goes on to the next top-level window; FALSE ends the enumeration at the first one that
// passes every test.
BOOL CALLBACK FindWindowOf(HWND window, LPARAM found)
{
    auto& wanted = *reinterpret_cast<TFound*>(found);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    if (processId != wanted.ProcessId || wcscmp(className, wanted.ClassName) != 0 || !IsWindowVisible(window) ||
        (wanted.Owner && GetWindow(window, GW_OWNER) != wanted.Owner))
        return TRUE;
    wanted.Window = window;
    return FALSE;
}

} // namespace

TProgram::TProgram(const std::wstring& commandLine, const std::wstring& folder)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // CreateProcessW may write into the command line, so it gets a copy that it can change.
    std::wstring line = commandLine;
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process_)) {
        ADD_FAILURE() << "the program did not start: " << GetLastError();
        return;
    }
    WaitForWindow();
}

TProgram::TProgram(const std::wstring& shortcut)
{
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof execute;
    execute.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    execute.lpFile = shortcut.c_str();
    execute.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&execute)) {
        ADD_FAILURE() << "the shortcut started nothing: " << GetLastError();
        return;
    }
    if (!execute.hProcess) {
        // An installed program's entry starts it through the installer
        // service, which hands back no process: it is the process of the
        // window that comes up.
        const auto end = std::chrono::steady_clock::now() + Patience;
        HWND window = nullptr;
        while (!(window = FindWindowW(L"TForm1", nullptr)) && std::chrono::steady_clock::now() < end)
            Sleep(20);
        if (!window) {
            ADD_FAILURE() << "the shortcut's program shows no window";
            return;
        }
        GetWindowThreadProcessId(window, &process_.dwProcessId);
        // The rights cover what the other methods do with the handle: wait, read the exit status,
        // terminate.
        execute.hProcess =
            OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE, process_.dwProcessId);
    }
    process_.hProcess = execute.hProcess;
    process_.dwProcessId = GetProcessId(execute.hProcess);
    WaitForWindow();
}

TProgram::~TProgram()
{
    // A timeout of 0 only asks whether the process still runs.
    if (process_.hProcess && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 1);
        // TerminateProcess returns before the process is gone, so its end is waited for, 10
        // seconds at most.
        WaitForSingleObject(process_.hProcess, 10000);
    }
    if (process_.hProcess)
        CloseHandle(process_.hProcess);
    if (process_.hThread)
        CloseHandle(process_.hThread);
}

void TProgram::WaitForWindow()
{
    const DWORD idle = WaitForInputIdle(process_.hProcess, static_cast<DWORD>(Patience.count() * 1000));
    ASSERT_EQ(idle, 0u) << "the program did not come to wait for input";
    TFound found{process_.dwProcessId, L"TForm1"};
    EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&found));
    window_ = found.Window;
    ASSERT_NE(window_, nullptr) << "the program shows no window";
    // It is in front, as a program started by the user is.
    SetForegroundWindow(window_);
}

HWND TProgram::Control(std::string_view name) const
{
    return GetDlgItem(window_, ControlId(name));
}

HWND TProgram::Focus() const
{
    // GetFocus would see only the calling thread's windows; this asks the thread that owns the
    // window.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window_, nullptr), &info);
    return info.hwndFocus;
}

RECT TProgram::ClientArea() const
{
    return ScreenArea(window_);
}

bool TProgram::EndsWithin(std::chrono::milliseconds timeout, DWORD& status) const
{
    // On a timeout `status` keeps the caller's value.
    if (WaitForSingleObject(process_.hProcess, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0)
        return false;
    GetExitCodeProcess(process_.hProcess, &status);
    return true;
}

HWND TProgram::ErrorBox() const
{
    // #32770 is the system's window class for dialogs; the owner leaves out dialogs that belong to
    // other windows.
    TFound found{process_.dwProcessId, L"#32770"};
    found.Owner = window_;
    EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&found));
    return found.Window;
}

::testing::AssertionResult ShowsWithin(HWND control, const TScreenPixels& expected)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        const TScreenPixels shown = ScreenPixels(ScreenArea(control));
        // The clock is read after the look, and a match is tested before the deadline counts: even
        // a late look can pass, and at least one is taken.
        const bool last = std::chrono::steady_clock::now() > end;
        if (shown.Width == expected.Width && shown.Height == expected.Height && shown.Bytes == expected.Bytes)
            return ::testing::AssertionSuccess();
        if (last)
            return ImageIs(shown.View(), expected.View());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
