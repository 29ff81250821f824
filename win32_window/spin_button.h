#pragma once

#include "spin_repeat.h"

#include <windows.h>

#include <functional>

// One arrow button of a spin edit, a child window of its field. A left
// press gives the field the focus (`pressed`); the button steps once
// (`step`) when it is released over itself and, while it is held, on the
// schedule of TSpinRepeat, each step only while the pointer is over it.
class TSpinButton {
public:
    TSpinButton(HINSTANCE instance, HWND field, bool up, std::function<void()> pressed, std::function<void()> step);
    ~TSpinButton();
    TSpinButton(const TSpinButton&) = delete;
    TSpinButton& operator=(const TSpinButton&) = delete;

    HWND Handle() const { return window_; }
    // Ends a held press as if released away from the button: no further
    // step, neither repeated nor on the release.
    void CancelPress();

    // Its window's messages (ObjectWindowProc).
    LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    // Whether a point of the button's client area lies on it.
    bool Over(LPARAM point) const;
    void ScheduleRepeat();
    void Paint();
    void Draw(HDC context);

    HWND window_ = nullptr;
    bool up_;
    std::function<void()> pressed_;
    std::function<void()> step_;
    bool held_ = false;
    // Where the pointer is, as the mouse's messages to the held button
    // (which has the mouse captured) tell it.
    bool over_ = false;
    bool shownDown_ = false;
    LARGE_INTEGER pressedAt_{};
    TSpinRepeat schedule_;
};
