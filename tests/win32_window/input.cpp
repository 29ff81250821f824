/*
 * Builds INPUT records for keys, characters and the left mouse button and passes them to SendInput
 * through Send, which fails the test if not all were accepted. A key with its modifiers goes in as
 * one batch, so that no other input can fall between them. These calls only queue the input: the
 * window reacts once its thread handles messages.
 */
#include "input.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

INPUT KeyInput(WORD key, bool up, bool extended = false)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

// With the Unicode flag the scan field carries a UTF-16 unit and the virtual key stays 0, so no
// keyboard layout is involved.
INPUT CharacterInput(wchar_t character, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = character;
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    return input;
}

INPUT MouseInput(DWORD flags)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    return input;
}

void Send(std::vector<INPUT> inputs)
{
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    EXPECT_EQ(sent, inputs.size()) << "SendInput failed: " << GetLastError();
}

} // namespace

void SendKey(WORD key, const std::vector<WORD>& modifiers, bool extended)
{
    std::vector<INPUT> inputs;
    for (const WORD modifier : modifiers)
        inputs.push_back(KeyInput(modifier, false));
    inputs.push_back(KeyInput(key, false, extended));
    inputs.push_back(KeyInput(key, true, extended));
    // Modifiers are released in reverse: Ctrl, Shift and A go down, then A, Shift and Ctrl come
    // up.
    for (auto modifier = std::rbegin(modifiers); modifier != std::rend(modifiers); ++modifier)
        inputs.push_back(KeyInput(*modifier, true));
    Send(inputs);
}

void SendText(std::wstring_view characters)
{
    for (const wchar_t character : characters)
        Send({CharacterInput(character, false), CharacterInput(character, true)});
}

void SendMouseDown(POINT point)
{
    // Pressed only once the pointer is there: under wine a pointer moved by
    // a program may come back to where the display had it, for a moment.
    for (int settled = 0, tries = 0; settled < 3 && tries < 100; ++tries) {
        SetCursorPos(point.x, point.y);
        Sleep(5);
        POINT at{};
        GetCursorPos(&at);
        // One reading off the point restarts the count of three. After 100 tries, at least half a
        // second, the button is pressed anyway.
        settled = at.x == point.x && at.y == point.y ? settled + 1 : 0;
    }
    Send({MouseInput(MOUSEEVENTF_LEFTDOWN)});
}

void SendMouseUp()
{
    Send({MouseInput(MOUSEEVENTF_LEFTUP)});
}

POINT MiddleOf(HWND window)
{
    RECT bounds{};
    GetWindowRect(window, &bounds);
    return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
}
