/*
 * Opens a real TForm1 in the test's own process, feeds it system input and reads the outcome back
 * from its controls. Open supplies a draw that counts trials and returns nextDraw, and a report
 * that collects failures; both end up in OpenWith, which has to run before the helpers that go
 * through form. Input and messages share the test's thread, so each input helper sends first and
 * then pumps, and the effects can be checked when it returns.
 */
#include "form_fixture.h"

#include "input.h"

#include "wide_text.h"

#include "text_to_integer.h"

#include <ostream>

Win32FormTest::~Win32FormTest()
{
    // The window goes first, while the members that its callbacks use still exist. The pump then
    // clears what is left in the thread's queue, so that it does not reach the next test; it copes
    // with a null form.
    form.reset();
    Pump();
}

void Win32FormTest::Open(int firstDraw)
{
    nextDraw = firstDraw;
    OpenWith({
        .Draw =
            [this] {
                // nextDraw is read anew at each trial, so a test can change it between trials.
                ++trials;
                return nextDraw;
            },
        .Report = [this](HWND, const TFailureReport& report) { reports.push_back(report); },
    });
}

// Waits in up to 200 steps of 10 ms, about two seconds, for the focus to arrive. The assertions at
// the end leave only this function when they fail, not the test that called it.
void Win32FormTest::OpenWith(TForm1Seams seams)
{
    form = std::make_unique<TForm1>(GetModuleHandleW(nullptr), std::move(seams));
    ShowWindow(form->Handle(), SW_SHOWNORMAL);
    SetForegroundWindow(form->Handle());
    // The window is ready once it is active with the focus in SpinEdit1,
    // where the first trial puts it.
    for (int tries = 0; tries < 200 && GetFocus() != Handle("SpinEdit1"); ++tries)
        PumpFor(std::chrono::milliseconds(10));
    Pump();
    ASSERT_EQ(GetActiveWindow(), form->Handle());
    ASSERT_EQ(GetFocus(), Handle("SpinEdit1"));
}

void Win32FormTest::Pump()
{
    // Input sent a moment ago may still be on its way: the queue counts as
    // empty only when it has stayed so for a while.
    for (int quiet = 0; quiet < 3;) {
        MSG message;
        // Returns after three empty looks in a row, each followed by a wait of at most 5 ms. Any
        // message other than a timer sets the count back to zero.
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ++quiet;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
            continue;
        }
        // Timers go on (a button tracks the pointer over it); they are
        // handled, but only other messages keep the queue busy.
        constexpr UINT SystemTimer = 0x118;
        if (message.message != WM_TIMER && message.message != SystemTimer)
            quiet = 0;
        // A quit message is taken out and dropped, so closing the window does not end the pumping.
        if (message.message == WM_QUIT)
            continue;
        // As in a dialog's loop, a message that PreTranslate has handled must not be dispatched a
        // second time.
        if (!form || !form->PreTranslate(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

void Win32FormTest::PumpFor(std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now()) {
        // Only the time left is waited for, so a message that wakes the wait early does not
        // lengthen the whole. In the last millisecond this rounds down to 0 and the loop turns
        // without waiting.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left), QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                continue;
            if (!form || !form->PreTranslate(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
    }
}

void Win32FormTest::Press(WORD key, const std::vector<WORD>& modifiers, bool extended)
{
    SendKey(key, modifiers, extended);
    Pump();
}

void Win32FormTest::Type(std::wstring_view characters)
{
    // One at a time: a character can move the focus for the next.
    for (const wchar_t character : characters) {
        SendText(std::wstring_view(&character, 1));
        Pump();
    }
}

void Win32FormTest::Click(HWND window)
{
    PressMouse(window);
    ReleaseMouse();
}

void Win32FormTest::PressMouse(HWND window)
{
    SendMouseDown(MiddleOf(window));
    Pump();
}

void Win32FormTest::ReleaseMouse()
{
    SendMouseUp();
    Pump();
}

void Win32FormTest::SetClipboardText(std::wstring_view text)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The clipboard needs movable memory, with room for a terminating zero that text.copy does not
    // write.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    auto* copy = static_cast<wchar_t*>(GlobalLock(memory));
    text.copy(copy, text.size());
    copy[text.size()] = L'\0';
    GlobalUnlock(memory);
    // From here the system owns the memory, so it is not freed here.
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

std::string Win32FormTest::TextOf(std::string_view name) const
{
    return Utf8(WindowText(Handle(name)));
}

// Compares handles, the control's own first, then a radio group's items or a spin edit's arrows;
// the upper arrow of SpinEdit1 gives "SpinEdit1Up".
std::string Win32FormTest::FocusName() const
{
    HWND focused = GetFocus();
    for (const TControlDescription& control : Form1Description().Controls) {
        if (Handle(control.Name) == focused)
            return std::string(control.Name);
        if (control.Kind == "radioGroup")
            for (int item = 0; item < static_cast<int>(control.Items.size()); ++item)
                if (form->ItemHandle(control.Name, item) == focused)
                    return std::string(control.Name);
        if (control.Kind == "spinEdit")
            for (const bool up : {true, false})
                if (form->ArrowHandle(control.Name, up) == focused)
                    return std::string(control.Name) + (up ? "Up" : "Down");
    }
    return focused ? "(another window)" : "(none)";
}

std::string Win32FormTest::SelectedText() const
{
    HWND focused = GetFocus();
    DWORD from = 0;
    DWORD to = 0;
    SendMessageW(focused, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    // The selection counts UTF-16 units with the end excluded, so the text is cut before it
    // becomes UTF-8. Without a selection both ends are equal and the result is empty.
    return Utf8(WindowText(focused).substr(from, to - from));
}

// Gives -1 for a name that is not in the description, for a control without items and for a group
// with nothing checked.
int Win32FormTest::CheckedItem(std::string_view group) const
{
    const TControlDescription* control = nullptr;
    for (const TControlDescription& row : Form1Description().Controls)
        if (row.Name == group)
            control = &row;
    for (int item = 0; control && item < static_cast<int>(control->Items.size()); ++item)
        if (SendMessageW(form->ItemHandle(group, item), BM_GETCHECK, 0, 0) == BST_CHECKED)
            return item;
    return -1;
}

TWindowFields Win32FormTest::Fields() const
{
    TWindowFields fields;
    for (const auto& [control, member] : TextFields)
        fields.*member = TextOf(control);
    // A radio group's checked item, a spin edit's text as an integer (0
    // when it is none).
    for (const auto& [control, member] : NumberFields) {
        // Item 0 is a valid choice, so only a negative result sends the field on to its text.
        const int item = CheckedItem(control);
        fields.*member = item >= 0 ? item : TryTextToInteger(TextOf(control)).value_or(0);
    }
    return fields;
}

void PrintTo(const TFailureReport& report, std::ostream* out)
{
    *out << "{\"" << report.Title << "\", \"" << report.Text << "\", \"" << report.FieldName << "\"}";
}
