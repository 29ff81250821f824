#include "error_box.h"

#include "accessible.h"
#include "wide_text.h"

#include <commctrl.h>

#include <cwchar>

namespace {

// The window property of the box's owner that holds, while the box is up,
// what assistive technology is told of the box: the failing field's name.
constexpr wchar_t DescriptionProperty[] = L"MuellerLyerErrorBoxDescription";

LRESULT CALLBACK DescribedBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR description)
{
    if (message == WM_GETOBJECT)
        if (const LRESULT object = AccessibleObject(
                box, wParam, lParam, {L"", std::nullopt, *reinterpret_cast<const std::wstring*>(description)}))
            return object;
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(box, DescribedBoxProc, 0);
    return DefSubclassProc(box, message, wParam, lParam);
}

// Catches the box as it comes up over its owner, to describe it.
LRESULT CALLBACK WatchForBox(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE) {
        auto box = reinterpret_cast<HWND>(wParam);
        wchar_t className[16] = {};
        GetClassNameW(box, className, 16);
        HWND owner = GetWindow(box, GW_OWNER);
        if (const auto* description = static_cast<const std::wstring*>(GetPropW(owner, DescriptionProperty));
            description && std::wcscmp(className, L"#32770") == 0) {
            SetWindowSubclass(box, DescribedBoxProc, 0, reinterpret_cast<DWORD_PTR>(description));
            RemovePropW(owner, DescriptionProperty);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

void ShowErrorBox(HWND owner, const TFailureReport& report)
{
    // The text alone does not say where the failing text stands: the box is
    // described by the field's name.
    const std::wstring description = Wide(report.FieldName);
    HHOOK watch = nullptr;
    if (!description.empty() && SetPropW(owner, DescriptionProperty, const_cast<std::wstring*>(&description)))
        watch = SetWindowsHookExW(WH_CBT, WatchForBox, nullptr, GetCurrentThreadId());
    MessageBoxW(owner, Wide(report.Text).c_str(), Wide(report.Title).c_str(), MB_OK | MB_ICONERROR | MB_APPLMODAL);
    if (watch)
        UnhookWindowsHookEx(watch);
    RemovePropW(owner, DescriptionProperty);
}
