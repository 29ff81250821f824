#pragma once

#include "screen.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <string>
#include <string_view>

// The window's program, started as a user starts it and watched from
// outside as a user sees it: its window, its controls, the screen's pixels.
class TProgram {
public:
    // Starts `commandLine` in `folder` and waits until its window is ready:
    // the program has shown it and waits for input (WaitForInputIdle, the
    // system's own sign that a program has started).
    TProgram(const std::wstring& commandLine, const std::wstring& folder);
    // Starts what a shortcut (.lnk) starts, as the desktop does.
    explicit TProgram(const std::wstring& shortcut);
    // Ends the program if it is still running.
    ~TProgram();
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

    HWND Window() const { return window_; }
    // A control of the window by its name in the description.
    HWND Control(std::string_view name) const;
    // The control with the keyboard focus in the program's window.
    HWND Focus() const;
    // The window's client area on the screen.
    RECT ClientArea() const;
    // Whether the program has ended within `timeout`, and with what status.
    bool EndsWithin(std::chrono::milliseconds timeout, DWORD& status) const;
    // The error box that the window shows, if any: a dialog that it owns.
    HWND ErrorBox() const;

private:
    void WaitForWindow();

    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
};

// Expects the control to show `expected` within a few seconds (the program
// paints when it is done with the input before): the first look that shows
// it passes, the last one is reported.
::testing::AssertionResult ShowsWithin(HWND control, const TScreenPixels& expected);
