// The Windows window's times under wine, each beside the same step of a
// bare Win32 window (bare_window.h) measured in the same run, as a ratio:
// - the observer's key: Up or Down into SpinEdit1 until the new comparison
//   is painted into the window, beside the bare window repainting its
//   bitmap at a key;
// - start to first frame: from starting the program until its first frame
//   shows on the screen (a pixel of the test figure's main line), beside
//   the bare window's program until its bitmap shows.
// Google Benchmark has no build for Windows here, so the few loops are timed
// by hand: medians of repeated rounds.

#include "bare_window.h"
#include "form1.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

double Now()
{
    LARGE_INTEGER counter{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return double(counter.QuadPart) / double(frequency.QuadPart);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median over `rounds` of the time per run of `step`, each round
// `count` runs.
double MedianSeconds(int rounds, int count, const std::function<void(int)>& step)
{
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        const double start = Now();
        for (int run = 0; run < count; ++run)
            step(run);
        times.push_back((Now() - start) / count);
    }
    return Median(times);
}

void Pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        if (message.message != WM_QUIT) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
}

// A key, alternately Up and Down so that the line stays near its length,
// and the painting that it brings, done before the next.
void KeyAndPaint(HWND keyed, HWND painted, int run)
{
    SendMessageW(keyed, WM_KEYDOWN, run % 2 ? VK_DOWN : VK_UP, 0);
    UpdateWindow(painted);
}

// From starting `program` until the pixel `mark` of its window's client
// area (class `windowClass`) turns black; then the program is closed.
double StartToFirstFrame(const std::wstring& program, const wchar_t* windowClass, POINT mark)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring line = L"\"" + program + L"\"";
    const double start = Now();
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "cannot start %ls\n", program.c_str());
        std::exit(1);
    }
    HDC screen = GetDC(nullptr);
    HWND window = nullptr;
    double end = 0;
    while (Now() - start < 30) {
        window = FindWindowW(windowClass, nullptr);
        POINT at = mark;
        if (window && ClientToScreen(window, &at) && GetPixel(screen, at.x, at.y) == RGB(0, 0, 0)) {
            end = Now();
            break;
        }
        Sleep(1);
    }
    ReleaseDC(nullptr, screen);
    if (window)
        PostMessageW(window, WM_CLOSE, 0, 0);
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    if (end == 0) {
        std::fprintf(stderr, "%ls showed no first frame within 30 s\n", program.c_str());
        std::exit(1);
    }
    return end - start;
}

void Report(const char* name, double seconds, double floor)
{
    std::printf("| %s | %.3f ms | %.3f ms | %.2f × |\n", name, seconds * 1000, floor * 1000, seconds / floor);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WINDOW_PROGRAM BARE_WINDOW_PROGRAM\n", argv[0]);
        return 2;
    }
    HINSTANCE instance = GetModuleHandleW(nullptr);
    std::printf("| benchmark | median | bare window | ratio |\n|---|---|---|---|\n");

    double key = 0;
    {
        TForm1 form(instance, TForm1Seams{.Draw = [] { return 1; }});
        ShowWindow(form.Handle(), SW_SHOWNORMAL);
        Pump();
        key = MedianSeconds(
            5, 200, [&](int run) { KeyAndPaint(form.ControlHandle("SpinEdit1"), form.ControlHandle("Image2"), run); });
    }
    double bareKey = 0;
    {
        HWND bare = CreateBareWindow(instance);
        ShowWindow(bare, SW_SHOWNORMAL);
        Pump();
        bareKey = MedianSeconds(5, 200, [&](int run) { KeyAndPaint(bare, bare, run); });
        DestroyWindow(bare);
        Pump();
    }
    Report("the observer's key: Up into the comparison length until the new comparison is painted", key, bareKey);

    const std::wstring program = std::filesystem::u8path(argv[1]).wstring();
    const std::wstring bareProgram = std::filesystem::u8path(argv[2]).wstring();
    // Image1 stands at (88, 8); its main line is row 199 from column 124.
    std::vector<double> starts;
    std::vector<double> bareStarts;
    for (int round = 0; round < 5; ++round) {
        starts.push_back(StartToFirstFrame(program, L"TForm1", {88 + 200, 8 + 199}));
        bareStarts.push_back(StartToFirstFrame(bareProgram, BareWindowClass, {200, 199}));
    }
    const double start = Median(starts);
    const double bareStart = Median(bareStarts);
    Report("start to first frame: the program started until its first frame is on the screen", start, bareStart);
    return 0;
}
