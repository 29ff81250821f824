/*
 * Restarts the test program under wine on a named desktop and passes its exit status back. The
 * first process registers the desktop's size, creates the desktop, starts its own command line
 * there and waits. The second finds itself on that desktop, waits for it to settle and gets -1,
 * the sign to run the tests.
 */
#include "test_desktop.h"

#include <windows.h>

#include <string>

namespace {

constexpr wchar_t DesktopName[] = L"mueller-lyer-tests";
constexpr wchar_t DesktopSize[] = L"2560x1600";

bool UnderWine()
{
    // Wine's ntdll exports wine_get_version; Windows' own does not.
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

bool OnTestDesktop()
{
    wchar_t name[64] = {};
    GetUserObjectInformationW(GetThreadDesktop(GetCurrentThreadId()), UOI_NAME, name, sizeof name, nullptr);
    return std::wstring(name) == DesktopName;
}

// Waits until a window made on the desktop is shown and active there.
void WaitForDesktop()
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"MuellerLyerTestDesktopProbe";
    RegisterClassW(&windowClass);
    HWND probe = CreateWindowW(windowClass.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                               windowClass.hInstance, nullptr);
    ShowWindow(probe, SW_SHOWNORMAL);
    const DWORD start = GetTickCount();
    // Done after 20 quiet looks in a row, about 200 ms, or after 10 seconds; the unsigned
    // difference stays right when the tick count wraps.
    for (int quiet = 0; quiet < 20 && GetTickCount() - start < 10000;) {
        MSG message;
        bool any = false;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            any = true;
            DispatchMessageW(&message);
        }
        // A message, or a probe that is not active, starts the count again.
        quiet = any || GetActiveWindow() != probe ? 0 : quiet + 1;
        Sleep(10);
    }
    DestroyWindow(probe);
}

} // namespace

int RunOnTestDesktop()
{
    if (!UnderWine())
        return -1;
    // The restarted process takes this branch, which keeps it from starting another.
    if (OnTestDesktop()) {
        WaitForDesktop();
        return -1;
    }
    // Wine shows a desktop of a name in a window of the size that its
    // settings give that name.
    HKEY desktops = nullptr;
    // Set before a window is made on the desktop, because the first one makes wine open it at this
    // size.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\Explorer\\Desktops", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &desktops, nullptr) == ERROR_SUCCESS) {
        RegSetValueExW(desktops, DesktopName, 0, REG_SZ, reinterpret_cast<const BYTE*>(DesktopSize),
                       sizeof DesktopSize);
        RegCloseKey(desktops);
    }
    HDESK desktop = CreateDesktopW(DesktopName, nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    std::wstring desktopPath = std::wstring(L"WinSta0\\") + DesktopName;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.lpDesktop = desktopPath.data();
    startup.dwFlags = STARTF_USESTDHANDLES;
    // The child writes to this process's own output; the handles reach it only because
    // CreateProcessW is told to let it inherit them.
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    std::wstring commandLine = GetCommandLineW();
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return 1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    // The handle is held until the child has ended, so the desktop exists for the whole run.
    if (desktop)
        CloseDesktop(desktop);
    return static_cast<int>(status);
}
