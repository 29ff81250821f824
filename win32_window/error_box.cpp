/*
 * Converts a failure report to wide text and blocks while its box is open.
 */
#include "error_box.h"

#include "wide_text.h"

void ShowErrorBox(HWND owner, const TFailureReport& report)
{
    MessageBoxW(owner, Wide(report.Text).c_str(), Wide(report.Title).c_str(), MB_OK | MB_ICONERROR | MB_APPLMODAL);
}
