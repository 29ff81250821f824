#include "spin_button.h"

namespace {

constexpr wchar_t ClassName[] = L"MuellerLyerSpinButton";
constexpr UINT_PTR RepeatTimer = 1;

std::int64_t MillisecondsSince(LARGE_INTEGER start)
{
    LARGE_INTEGER now{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return (now.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart;
}

void RegisterOnce(HINSTANCE instance, WNDPROC procedure)
{
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(instance, ClassName, &existing))
        return;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = ClassName;
    RegisterClassExW(&windowClass);
}

} // namespace

TSpinButton::TSpinButton(HINSTANCE instance, HWND field, bool up, std::function<void()> pressed,
                         std::function<void()> step)
    : up_(up),
      pressed_(std::move(pressed)),
      step_(std::move(step))
{
    RegisterOnce(instance, WindowProc);
    window_ = CreateWindowExW(0, ClassName, up ? L"1 増やす" : L"1 減らす", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, field,
                              nullptr, instance, this);
}

TSpinButton::~TSpinButton()
{
    if (IsWindow(window_)) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

LRESULT CALLBACK TSpinButton::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* button = static_cast<TSpinButton*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(button));
        button->window_ = window;
    }
    auto* button = reinterpret_cast<TSpinButton*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return button ? button->OnMessage(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TSpinButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        pressed_();
        held_ = true;
        SetCapture(window_);
        QueryPerformanceCounter(&pressedAt_);
        schedule_.Press();
        ScheduleRepeat();
        Paint();
        return 0;
    case WM_MOUSEMOVE:
        if (held_ && PointerOver() != shownDown_)
            Paint();
        return 0;
    case WM_TIMER:
        if (wParam != RepeatTimer || !held_)
            return 0;
        KillTimer(window_, RepeatTimer);
        schedule_.Repeated();
        // The next step is due before this one runs: a failure reported
        // during this step cancels the press, and with it that next step.
        ScheduleRepeat();
        if (PointerOver())
            step_();
        return 0;
    case WM_LBUTTONUP:
        if (held_) {
            const bool over = PointerOver();
            CancelPress();
            if (over)
                step_();
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Another window took the mouse (a box came up): the press ends
        // with no step.
        if (held_ && reinterpret_cast<HWND>(lParam) != window_)
            CancelPress();
        return 0;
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
    held_ = false;
    KillTimer(window_, RepeatTimer);
    if (GetCapture() == window_)
        ReleaseCapture();
    Paint();
}

bool TSpinButton::PointerOver() const
{
    POINT pointer{};
    GetCursorPos(&pointer);
    RECT bounds{};
    GetWindowRect(window_, &bounds);
    return PtInRect(&bounds, pointer);
}

void TSpinButton::ScheduleRepeat()
{
    SetTimer(window_, RepeatTimer, static_cast<UINT>(schedule_.DelayToNext(MillisecondsSince(pressedAt_))), nullptr);
}

void TSpinButton::Paint()
{
    InvalidateRect(window_, nullptr, FALSE);
    UpdateWindow(window_);
}

// Pushed in while it is held and the pointer is over it.
void TSpinButton::Draw(HDC context)
{
    shownDown_ = held_ && PointerOver();
    RECT bounds{};
    GetClientRect(window_, &bounds);
    DrawFrameControl(context, &bounds, DFC_SCROLL,
                     (up_ ? DFCS_SCROLLUP : DFCS_SCROLLDOWN) | (shownDown_ ? DFCS_PUSHED : 0));
}
