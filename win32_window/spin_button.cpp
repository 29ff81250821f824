/*
 * Runs an arrow button's press from mouse-down to release. The press captures the mouse, notes its
 * start time and sets a timer; a tick sets the timer for the next one, then steps if the pointer
 * is over the button. `held_` marks a live press, and CancelPress is where it is cleared, whether
 * the button was released, the capture was lost or the owner called it. Drawing follows `held_`
 * and `over_`, so both are set before Paint is called.
 */
#include "spin_button.h"

#include "accessible.h"
#include "wide_text.h"
#include "window_class.h"

#include <oleacc.h>
#include <windowsx.h>

namespace {

constexpr wchar_t ClassName[] = L"MuellerLyerSpinButton";
constexpr UINT_PTR RepeatTimer = 1;

// Multiplies before dividing to keep the milliseconds: at 10,000,000 counts per second, 2,500,000
// counts give 250, where dividing first would give 0.
std::int64_t MillisecondsSince(LARGE_INTEGER start)
{
    LARGE_INTEGER now{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return (now.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart;
}

} // namespace

TSpinButton::TSpinButton(HINSTANCE instance, HWND field, bool up, std::function<void()> pressed,
                         std::function<void()> step)
    : up_(up),
      pressed_(std::move(pressed)),
      step_(std::move(step))
{
    // Both callbacks and all fields are in place by now, as CreateWindowExW already sends messages
    // to this object through the `this` passed as its last argument.
    RegisterWindowClass(instance, ClassName, ObjectWindowProc<TSpinButton>);
    window_ = CreateWindowExW(0, ClassName, up ? L"1 増やす" : L"1 減らす", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, field,
                              nullptr, instance, this);
}

TSpinButton::~TSpinButton()
{
    // Windows destroys child windows with their parent, so the field may have taken this one along
    // already. Clearing the user data first sends the messages of the destruction to
    // DefWindowProcW instead of to an object that is going away.
    if (IsWindow(window_)) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

LRESULT TSpinButton::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE:
        // CreateWindowExW has not returned yet, and the messages that follow during creation
        // already use `window_`.
        window_ = window;
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_LBUTTONDOWN:
        pressed_();
        held_ = true;
        over_ = true;
        SetCapture(window_);
        QueryPerformanceCounter(&pressedAt_);
        schedule_.Press();
        ScheduleRepeat();
        Paint();
        return 0;
    case WM_MOUSEMOVE:
        over_ = Over(lParam);
        // Repaints only when the look changes, not at each move of the mouse.
        if (held_ && over_ != shownDown_)
            Paint();
        return 0;
    case WM_TIMER:
        if (wParam != RepeatTimer || !held_)
            return 0;
        // A Windows timer repeats at a fixed interval, but the schedule gives each step its own
        // delay, so each tick ends the timer and sets it anew.
        KillTimer(window_, RepeatTimer);
        schedule_.Repeated();
        // The next step is due before this one runs: a failure reported
        // during this step cancels the press, and with it that next step.
        ScheduleRepeat();
        if (over_)
            step_();
        return 0;
    case WM_LBUTTONUP:
        if (held_) {
            // The press ends before the step, so whatever the step brings up finds no timer
            // running and no mouse captured. A release after a cancelled press does nothing.
            CancelPress();
            if (Over(lParam))
                step_();
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Another window took the mouse (a box came up): the press ends
        // with no step.
        if (held_ && reinterpret_cast<HWND>(lParam) != window_)
            CancelPress();
        return 0;
    case WM_GETOBJECT:
        // A push button to assistive technology, named by what it does.
        if (const LRESULT object =
                AccessibleObject(window_, wParam, lParam, {WindowText(window_), ROLE_SYSTEM_PUSHBUTTON}))
            return object;
        return DefWindowProcW(window_, message, wParam, lParam);
    case WM_PAINT: {
        PAINTSTRUCT paint;
        Draw(BeginPaint(window_, &paint));
        EndPaint(window_, &paint);
        return 0;
    }
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void TSpinButton::CancelPress()
{
    if (!held_)
        return;
    // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once: that message must find
    // no press to cancel.
    held_ = false;
    KillTimer(window_, RepeatTimer);
    if (GetCapture() == window_)
        ReleaseCapture();
    Paint();
}

bool TSpinButton::Over(LPARAM point) const
{
    RECT bounds{};
    GetClientRect(window_, &bounds);
    // The signed macros matter here: with the mouse captured, a pointer left of or above the
    // button has negative coordinates. PtInRect leaves out the right and bottom edges, so in a
    // width of 10, x = 9 is on the button and x = 10 is not.
    return PtInRect(&bounds, {GET_X_LPARAM(point), GET_Y_LPARAM(point)});
}

void TSpinButton::ScheduleRepeat()
{
    // The delay is worked out from the time since the press began, not since the last tick.
    SetTimer(window_, RepeatTimer, static_cast<UINT>(schedule_.DelayToNext(MillisecondsSince(pressedAt_))), nullptr);
}

void TSpinButton::Paint()
{
    // UpdateWindow paints at once; a WM_PAINT left to the queue would wait behind the other
    // messages.
    InvalidateRect(window_, nullptr, FALSE);
    UpdateWindow(window_);
}

// Pushed in while it is held and the pointer is over it.
void TSpinButton::Draw(HDC context)
{
    // Kept as what was last drawn, which WM_MOUSEMOVE compares with the pointer's place.
    shownDown_ = held_ && over_;
    RECT bounds{};
    GetClientRect(window_, &bounds);
    DrawFrameControl(context, &bounds, DFC_SCROLL,
                     (up_ ? DFCS_SCROLLUP : DFCS_SCROLLDOWN) | (shownDown_ ? DFCS_PUSHED : 0));
}
