#pragma once

#include <windows.h>

#include <optional>
#include <string>

// What assistive technology reads of a control beyond what Windows' own
// accessible object of its kind gives (MSAA, oleacc): a name, a role and a
// description of the window's own. Empty or unset, Windows' own stands.
struct TAccessibleFacts {
    std::wstring Name;
    std::optional<long> Role;
    std::wstring Description;
    // States added to Windows' own (STATE_SYSTEM_CHECKED).
    long States = 0;
};

// The answer to WM_GETOBJECT for the control's client object (OBJID_CLIENT):
// Windows' own accessible object of the control, with `facts` in place of
// its own. Any other object asked for gets Windows' answer (0 here, for
// DefWindowProc to give).
LRESULT AccessibleObject(HWND control, WPARAM wParam, LPARAM objectId, const TAccessibleFacts& facts);
