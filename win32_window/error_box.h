#pragma once

#include "form1_controls.h"

#include <windows.h>

// The report of a failure: a box over `owner`, modal to it, with the stop
// icon, the text and one OK button. The window takes no input until it is
// dismissed.
void ShowErrorBox(HWND owner, const TFailureReport& report);
