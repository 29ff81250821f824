#pragma once

#include "form1.h"
#include "window_fields.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A Windows window whose trials draw what the test says and whose failures
// are collected instead of shown, driven through Windows' own input: keys
// and clicks go in with SendInput, as from the keyboard and the mouse, and
// through the window's message loop.
class Win32FormTest : public testing::Test {
protected:
    ~Win32FormTest() override;

    // Builds the window with its first trial drawing `firstDraw`, shows it
    // and waits until it is active with the focus in SpinEdit1.
    void Open(int firstDraw = 0);
    // The same with the test's own seams.
    void OpenWith(TForm1Seams seams);

    // Handles every message that is waiting, and those that they bring,
    // as the program's message loop does.
    void Pump();
    // Pumps for `duration`, taking timers and input as they come.
    void PumpFor(std::chrono::milliseconds duration);

    // Keys, as the keyboard gives them: a virtual key with the modifiers
    // held (VK_SHIFT, VK_CONTROL, VK_MENU), or characters typed.
    void Press(WORD key, const std::vector<WORD>& modifiers = {}, bool extended = false);
    void Type(std::wstring_view characters);
    // A left click at the middle of a window, or a press and a release
    // apart.
    void Click(HWND window);
    void PressMouse(HWND window);
    void ReleaseMouse();
    // Puts text on the clipboard, for Ctrl+V.
    static void SetClipboardText(std::wstring_view text);

    HWND Handle(std::string_view name) const { return form->ControlHandle(name); }
    // A field's text, as the window shows it.
    std::string TextOf(std::string_view name) const;
    // The control with the focus, by its name; a radio item answers with
    // its group's, an arrow button with its spin edit's "Up" or "Down".
    std::string FocusName() const;
    // The focused field's selected text.
    std::string SelectedText() const;
    // The position of a radio group's checked item.
    int CheckedItem(std::string_view group) const;

    // The fields as the window shows them now, as a drawing reads them,
    // read from the controls' texts rather than through the window's code.
    TWindowFields Fields() const;

    std::unique_ptr<TForm1> form;
    int nextDraw = 0;
    int trials = 0;
    std::vector<TFailureReport> reports;
};

// Readable texts in failure messages.
void PrintTo(const TFailureReport& report, std::ostream* out);
