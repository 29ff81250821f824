#include "form1.h"

#include "accessible.h"
#include "control_ids.h"
#include "control_names.h"
#include "fonts.h"
#include "form1_fields.h"
#include "image.h"
#include "layout_scale.h"
#include "pictures.h"
#include "spin_edit_rules.h"
#include "wide_text.h"
#include "window_class.h"
#include "window_scale.h"

#include <commctrl.h>
#include <imm.h>
#include <oleacc.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

constexpr wchar_t ClassName[] = L"TForm1";
// A resizable frame with the system menu, minimize and maximize buttons.
constexpr DWORD Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD ExStyle = 0;

COLORREF ColourOf(const TControlDescription& control, int systemColour)
{
    if (!control.Font)
        return GetSysColor(systemColour);
    const std::uint32_t rgb = control.Font->Rgb;
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

wchar_t Upper(wchar_t character)
{
    CharUpperBuffW(&character, 1);
    return character;
}

// The letter after "&" in a caption, in upper case ("&&" is an "&"); 0 when
// it has none.
wchar_t AccessKeyOf(std::string_view caption)
{
    const std::wstring wide = Wide(caption);
    for (std::size_t at = 0; at + 1 < wide.size(); ++at) {
        if (wide[at] != L'&')
            continue;
        if (wide[at + 1] != L'&')
            return Upper(wide[at + 1]);
        ++at;
    }
    return 0;
}

bool IsHeld(int key)
{
    return GetKeyState(key) < 0;
}

RECT Rect(int left, int top, int width, int height)
{
    return {left, top, left + width, top + height};
}

void Place(HWND window, const RECT& bounds)
{
    SetWindowPos(window, nullptr, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

TForm1::TForm1(HINSTANCE instance, TForm1Seams seams)
    : instance_(instance),
      seams_(std::move(seams)),
      behaviour_(*this, seams_.Draw)
{
    const TWindowDescription& description = Form1Description();
    face_ = WindowFontFace();
    textHeight_ = TextHeight(face_);
    const POINT origin{description.Left, description.Top};
    const SIZE client{ScaledToFont(description.ClientWidth, textHeight_),
                      ScaledToFont(description.ClientHeight, textHeight_)};
    const int dpi = MonitorDpi(origin);
    scale_ = DesktopScale(dpi, MonitorWorkArea(origin), client, Style, ExStyle);

    RegisterWindowClass(instance, ClassName, ObjectWindowProc<TForm1>, LoadIconW(instance, L"MAINICON"),
                        reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    window_ = CreateWindowExW(ExStyle, ClassName, Wide(description.Caption).c_str(), Style, origin.x, origin.y,
                              client.cx * scale_, client.cy * scale_, nullptr, nullptr, instance, this);
    SetClientSize({client.cx * scale_, client.cy * scale_});
    CreateControls();
    Layout();

    // The defaults are in place: from here on every change is an event.
    eventsConnected_ = true;
    behaviour_.Created();
}

TForm1::~TForm1()
{
    if (window_)
        DestroyWindow(window_);
    for (const auto& [height, font] : fonts_)
        DeleteObject(font);
    if (closeGlyph_)
        DestroyIcon(closeGlyph_);
}

void TForm1::CreateControls()
{
    const auto controls = Form1Description().Controls;
    controls_.resize(controls.size());
    for (std::size_t index = 0; index < controls.size(); ++index) {
        controls_[index].Description = &controls[index];
        byName_.emplace(controls[index].Name, index);
        CreateControl(controls_[index]);
    }
}

void TForm1::CreateControl(TControl& control)
{
    const TControlDescription& row = *control.Description;
    const auto id = reinterpret_cast<HMENU>(static_cast<std::intptr_t>(ControlId(row.Name)));
    const DWORD visible = row.Visible ? WS_VISIBLE : 0;
    const auto create = [&](DWORD exStyle, const wchar_t* className, const std::wstring& text, DWORD style) {
        HWND window = CreateWindowExW(exStyle, className, text.c_str(), WS_CHILD | WS_CLIPSIBLINGS | visible | style, 0,
                                      0, 0, 0, window_, id, instance_, nullptr);
        SetWindowSubclass(window, ControlProc, 0, reinterpret_cast<DWORD_PTR>(this));
        return window;
    };
    const std::wstring caption = Wide(row.Caption);
    if (row.Kind == "label") {
        control.Window = create(0, L"STATIC", caption, SS_LEFT | SS_NOPREFIX);
    } else if (row.Kind == "image") {
        control.Window = create(0, RegisterImageClass(instance_), L"", 0);
    } else if (row.Kind == "edit" || row.Kind == "spinEdit") {
        control.Text = Wide(DefaultText(row.Name));
        control.Window = create(WS_EX_CLIENTEDGE, L"EDIT", control.Text,
                                ES_AUTOHSCROLL | (row.Kind == "spinEdit" ? WS_CLIPCHILDREN : 0));
        // Free text of any length.
        SendMessageW(control.Window, EM_SETLIMITTEXT, 0, 0);
        if (row.Kind == "spinEdit") {
            // Composed input would bypass the filter of typed characters.
            ImmAssociateContextEx(control.Window, nullptr, 0);
            HWND field = control.Window;
            const auto pressed = [field] {
                if (GetFocus() != field)
                    SetFocus(field);
            };
            control.Up =
                std::make_unique<TSpinButton>(instance_, field, true, pressed, [this, &control] { Step(control, 1); });
            control.Down = std::make_unique<TSpinButton>(instance_, field, false, pressed,
                                                         [this, &control] { Step(control, -1); });
        }
    } else if (row.Kind == "radioGroup") {
        control.Window = create(0, L"BUTTON", caption, BS_GROUPBOX);
        control.ItemIndex = DefaultItemIndex(row.Name);
        for (std::size_t item = 0; item < row.Items.size(); ++item) {
            HWND button = create(0, L"BUTTON", Wide(row.Items[item]), BS_RADIOBUTTON);
            // Over the frame, which they stand in.
            SetWindowPos(button, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            control.Items.push_back(button);
        }
        Select(control, control.ItemIndex);
    } else if (row.Kind == "button" || row.Kind == "bitBtn") {
        control.Window = create(0, L"BUTTON", caption, BS_PUSHBUTTON);
    }
}

// The window as large as its frame, whatever the desktop makes of it, and
// a client area of `size`.
void TForm1::SetClientSize(SIZE size)
{
    RECT outer{};
    RECT client{};
    GetWindowRect(window_, &outer);
    GetClientRect(window_, &client);
    SetWindowPos(window_, nullptr, 0, 0, size.cx + (outer.right - outer.left) - client.right,
                 size.cy + (outer.bottom - outer.top) - client.bottom, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

// Every control where the layout puts it, scaled by the window font's text
// height and then by the desktop's scale; each in its font.
void TForm1::Layout()
{
    const auto scaled = [this](int designed) { return ScaledToFont(designed, textHeight_) * scale_; };
    const auto fontOf = [this](int height) {
        auto& font = fonts_[height * scale_];
        if (!font)
            font = CreateWindowFont(face_, height * scale_);
        return font;
    };
    const int windowFontHeight = Form1Description().TextHeight;
    for (TControl& control : controls_) {
        const TControlDescription& row = *control.Description;
        HFONT font = fontOf(row.Font ? row.Font->Height : windowFontHeight);
        SendMessageW(control.Window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        RECT bounds =
            Rect(scaled(row.Bounds.Left), scaled(row.Bounds.Top), scaled(row.Bounds.Width), scaled(row.Bounds.Height));
        if (row.Kind == "label") {
            // As large as its text.
            HDC context = GetDC(control.Window);
            HGDIOBJ old = SelectObject(context, font);
            RECT text{};
            const std::wstring caption = Wide(row.Caption);
            DrawTextW(context, caption.c_str(), static_cast<int>(caption.size()), &text,
                      DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
            SelectObject(context, old);
            ReleaseDC(control.Window, context);
            bounds = Rect(bounds.left, bounds.top, text.right, text.bottom);
        }
        Place(control.Window, bounds);
        if (row.Kind == "radioGroup") {
            // One column below the caption, the items evenly spaced.
            const int captionHeight = (row.Font ? row.Font->Height : windowFontHeight) * scale_;
            const int top = bounds.top + captionHeight;
            const int height = bounds.bottom - 2 * scale_ - top;
            const auto count = static_cast<int>(control.Items.size());
            for (int item = 0; item < count; ++item) {
                SendMessageW(control.Items[static_cast<std::size_t>(item)], WM_SETFONT, reinterpret_cast<WPARAM>(font),
                             FALSE);
                Place(control.Items[static_cast<std::size_t>(item)],
                      {bounds.left + 8 * scale_, top + height * item / count, bounds.right - 2 * scale_,
                       top + height * (item + 1) / count});
            }
        }
        if (row.Kind == "spinEdit") {
            // Inside the frame at its right end, up above down, as wide as
            // a scroll bar.
            RECT inside{};
            GetClientRect(control.Window, &inside);
            const int width = GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<UINT>(96 * scale_));
            const int half = inside.bottom / 2;
            Place(control.Up->Handle(), Rect(inside.right - width, 0, width, half));
            Place(control.Down->Handle(), Rect(inside.right - width, half, width, inside.bottom - half));
            SendMessageW(control.Window, EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(0, width));
        }
        if (row.Kind == "bitBtn") {
            // The close glyph to the left of the caption.
            if (closeGlyph_)
                DestroyIcon(closeGlyph_);
            closeGlyph_ = CloseGlyph(18 * scale_);
            SendMessageW(control.Window, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(closeGlyph_));
        }
    }
    // Every control painted afresh at its new size and scale.
    RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

LRESULT TForm1::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE:
        window_ = window;
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_COMMAND:
        OnCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT: {
        auto context = reinterpret_cast<HDC>(wParam);
        const TControl* control = ControlOf(reinterpret_cast<HWND>(lParam));
        const int background = message == WM_CTLCOLOREDIT ? COLOR_WINDOW : COLOR_BTNFACE;
        if (control)
            SetTextColor(context, ColourOf(*control->Description, COLOR_WINDOWTEXT));
        SetBkColor(context, GetSysColor(background));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
    }
    case WM_ACTIVATE:
        // The window keeps its active control while another window is
        // active (the error box), and gives it the focus again.
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (HWND focused = FocusedControl())
                activeControl_ = focused;
        } else if (activeControl_ && IsWindow(activeControl_)) {
            SetFocus(activeControl_);
        }
        return 0;
    case WM_SETFOCUS:
        if (activeControl_ && IsWindow(activeControl_))
            SetFocus(activeControl_);
        return 0;
    case WM_DPICHANGED: {
        // Moved to a monitor of another scale: the layout again at the
        // whole scale that fits there.
        const TWindowDescription& description = Form1Description();
        const SIZE client{ScaledToFont(description.ClientWidth, textHeight_),
                          ScaledToFont(description.ClientHeight, textHeight_)};
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        const POINT at{suggested->left, suggested->top};
        scale_ = DesktopScale(HIWORD(wParam), MonitorWorkArea(at), client, Style, ExStyle);
        SetWindowPos(window_, nullptr, at.x, at.y, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
        SetClientSize({client.cx * scale_, client.cy * scale_});
        Layout();
        return 0;
    }
    case WM_CLOSE:
        DestroyWindow(window_);
        return 0;
    case WM_NCDESTROY: {
        window_ = nullptr;
        // Wakes a message loop that waits, so that it sees the window gone.
        PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
        return DefWindowProcW(window, message, wParam, lParam);
    }
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void TForm1::OnCommand(HWND from, WORD notification)
{
    TControl* control = ControlOf(from);
    if (!control)
        return;
    const TControlDescription& row = *control->Description;
    if ((row.Kind == "edit" || row.Kind == "spinEdit") && notification == EN_CHANGE) {
        // Only a change of the text is an event; an assignment of the same
        // text is none.
        std::wstring text = WindowText(from);
        if (text == control->Text)
            return;
        control->Text = std::move(text);
        if (eventsConnected_)
            behaviour_.Changed(row.Name);
    } else if (row.Kind == "button" && notification == BN_CLICKED) {
        behaviour_.Clicked(row.Name);
    } else if (row.Kind == "bitBtn" && notification == BN_CLICKED) {
        // A close button: it ends the program, and no handler of the
        // program's runs.
        PostMessageW(window_, WM_CLOSE, 0, 0);
    } else if (row.Kind == "radioGroup" && notification == BN_CLICKED) {
        const auto item = std::find(control->Items.begin(), control->Items.end(), from);
        if (item != control->Items.end())
            Select(*control, static_cast<int>(item - control->Items.begin()));
    }
}

LRESULT CALLBACK TForm1::ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR form)
{
    auto* self = reinterpret_cast<TForm1*>(form);
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, ControlProc, 0);
        return DefSubclassProc(window, message, wParam, lParam);
    }
    TControl* control = self->ControlOf(window);
    return control ? self->OnControlMessage(*control, window, message, wParam, lParam)
                   : DefSubclassProc(window, message, wParam, lParam);
}

LRESULT TForm1::OnControlMessage(TControl& control, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const std::string_view kind = control.Description->Kind;
    const bool field = kind == "edit" || kind == "spinEdit";
    if (field && message == WM_LBUTTONDOWN) {
        // Entered by a left press: the caret goes where the mouse put it.
        enteringByMouse_ = GetFocus() != window;
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        enteringByMouse_ = false;
        return result;
    }
    if (field && message == WM_SETFOCUS) {
        // Entered any other way, the whole text is selected, so that typing
        // replaces it.
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        if (!enteringByMouse_)
            SendMessageW(window, EM_SETSEL, 0, -1);
        return result;
    }
    if (kind == "spinEdit" && message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN)) {
        Step(control, wParam == VK_UP ? 1 : -1);
        return 0;
    }
    if (kind == "spinEdit" && message == WM_CHAR) {
        const auto character = static_cast<wchar_t>(wParam);
        // A character beyond the first 65536 comes in two halves; the second
        // is refused, with one beep.
        if (IS_HIGH_SURROGATE(character))
            return 0;
        wchar_t separator[8] = {};
        GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
        std::u32string decimal;
        for (const wchar_t* at = separator; *at; ++at)
            decimal += static_cast<char32_t>(*at);
        if (!IsTypedIntoSpinEdit(static_cast<char32_t>(character), decimal)) {
            MessageBeep(MB_OK);
            return 0;
        }
    }
    if (kind == "radioGroup" && message == WM_KEYDOWN &&
        (wParam == VK_UP || wParam == VK_DOWN || wParam == VK_LEFT || wParam == VK_RIGHT)) {
        // The arrow keys move to the next or previous item, wrapping around,
        // and select it.
        const auto count = static_cast<int>(control.Items.size());
        const int from =
            static_cast<int>(std::find(control.Items.begin(), control.Items.end(), window) - control.Items.begin());
        const int step = wParam == VK_UP || wParam == VK_LEFT ? -1 : 1;
        const int to = (from + step + count) % count;
        SetFocus(control.Items[static_cast<std::size_t>(to)]);
        Select(control, to);
        return 0;
    }
    if (message == WM_GETOBJECT)
        if (const LRESULT object = AccessibleObject(window, wParam, lParam, AccessibleFactsOf(control, window)))
            return object;
    if (kind == "image" && message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC context = BeginPaint(window, &paint);
        if (control.Raster)
            PaintRaster(context, *control.Raster, scale_);
        EndPaint(window, &paint);
        return 0;
    }
    if (kind == "image" && message == WM_ERASEBKGND && control.Raster)
        return 1;
    if (kind == "radioGroup" && window == control.Window && message == WM_ERASEBKGND) {
        // The frame draws its lines and caption alone; the face between
        // them is the window's, which the window does not paint there.
        RECT inside{};
        GetClientRect(window, &inside);
        FillRect(reinterpret_cast<HDC>(wParam), &inside, GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

// A field and an image by the names of their captions, described by a
// spin edit's hint or by what an image shows; each in its role, whether or
// not Windows' own object of its kind knows it (wine's gives a button none);
// a radio item checked when it is the selected one. Labels and buttons are
// named by their texts, as Windows names them.
TAccessibleFacts TForm1::AccessibleFactsOf(const TControl& control, HWND window) const
{
    const TControlDescription& row = *control.Description;
    TAccessibleFacts facts{Wide(AccessibleName(row)), std::nullopt, Wide(AccessibleHint(row))};
    const std::string_view kind = row.Kind;
    if (kind == "label")
        facts.Role = ROLE_SYSTEM_STATICTEXT;
    else if (kind == "spinEdit")
        facts.Role = ROLE_SYSTEM_SPINBUTTON;
    else if (kind == "button" || kind == "bitBtn")
        facts.Role = ROLE_SYSTEM_PUSHBUTTON;
    else if (kind == "image") {
        facts.Role = ROLE_SYSTEM_GRAPHIC;
        facts.Description = Wide(control.ImageDescription);
    } else if (kind == "radioGroup" && window == control.Window) {
        facts.Role = ROLE_SYSTEM_GROUPING;
    } else if (kind == "radioGroup") {
        facts.Role = ROLE_SYSTEM_RADIOBUTTON;
        if (SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED)
            facts.States = STATE_SYSTEM_CHECKED;
    }
    return facts;
}

bool TForm1::PreTranslate(const MSG& message)
{
    if (!window_ || (message.hwnd != window_ && !IsChild(window_, message.hwnd)))
        return false;
    HWND focused = FocusedControl();
    const TControl* control = focused ? ControlOf(focused) : nullptr;
    const std::string_view kind = control ? control->Description->Kind : std::string_view();
    const bool button = kind == "button" || kind == "bitBtn";
    // A button by its access key: the letter after "&" in its caption.
    const auto accessKey = [this](wchar_t typed) -> HWND {
        for (const TControl& each : controls_)
            if ((each.Description->Kind == "button" || each.Description->Kind == "bitBtn") &&
                IsWindowVisible(each.Window) && IsWindowEnabled(each.Window) &&
                AccessKeyOf(each.Description->Caption) == Upper(typed))
                return each.Window;
        return nullptr;
    };
    switch (message.message) {
    case WM_KEYDOWN:
        if (message.wParam == VK_TAB && !IsHeld(VK_CONTROL) && !IsHeld(VK_MENU)) {
            MoveFocus(IsHeld(VK_SHIFT));
            return true;
        }
        // The window has no cancel button: Escape does nothing.
        if (message.wParam == VK_ESCAPE)
            return true;
        // Nor a default button: Enter acts on the focused button alone, and
        // a spin edit refuses it with a beep.
        if (message.wParam == VK_RETURN) {
            if (button)
                OnCommand(focused, BN_CLICKED);
            else if (kind == "spinEdit")
                MessageBeep(MB_OK);
            return true;
        }
        return false;
    case WM_SYSCHAR:
        if (HWND target = accessKey(static_cast<wchar_t>(message.wParam))) {
            OnCommand(target, BN_CLICKED);
            return true;
        }
        return false;
    case WM_CHAR:
        // A push button or a radio item takes no typed characters: there a
        // plain letter works as the access key that it is with Alt.
        if (button || kind == "radioGroup")
            if (HWND target = accessKey(static_cast<wchar_t>(message.wParam))) {
                OnCommand(target, BN_CLICKED);
                return true;
            }
        return false;
    default:
        return false;
    }
}

HWND TForm1::FocusedControl() const
{
    HWND focused = GetFocus();
    return focused && IsChild(window_, focused) ? focused : nullptr;
}

// The fields, the spin edits, the visible buttons and the selected item of
// each radio group, in the order of their tab positions.
std::vector<HWND> TForm1::FocusStops() const
{
    std::vector<const TControl*> ordered;
    for (const TControl& control : controls_)
        if (control.Description->Tab >= 0 && IsWindowVisible(control.Window) && IsWindowEnabled(control.Window))
            ordered.push_back(&control);
    std::sort(ordered.begin(), ordered.end(),
              [](const TControl* a, const TControl* b) { return a->Description->Tab < b->Description->Tab; });
    std::vector<HWND> stops;
    for (const TControl* control : ordered)
        stops.push_back(control->Items.empty() ? control->Window
                                               : control->Items[static_cast<std::size_t>(control->ItemIndex)]);
    return stops;
}

void TForm1::MoveFocus(bool backwards)
{
    const std::vector<HWND> stops = FocusStops();
    if (stops.empty())
        return;
    HWND focused = FocusedControl();
    const TControl* control = focused ? ControlOf(focused) : nullptr;
    // A radio group is one stop, whichever of its items has the focus.
    if (control && !control->Items.empty())
        focused = control->Items[static_cast<std::size_t>(control->ItemIndex)];
    const auto at = std::find(stops.begin(), stops.end(), focused);
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    std::ptrdiff_t next = 0;
    if (at == stops.end())
        next = backwards ? count - 1 : 0;
    else
        next = ((at - stops.begin()) + (backwards ? count - 1 : 1)) % count;
    SetFocus(stops[static_cast<std::size_t>(next)]);
}

// Selects a radio group's item; only the selected item is a tab stop. A
// selection that moves to another item is a click of the group.
void TForm1::Select(TControl& group, int item)
{
    for (std::size_t each = 0; each < group.Items.size(); ++each)
        SendMessageW(group.Items[each], BM_SETCHECK, static_cast<int>(each) == item ? BST_CHECKED : BST_UNCHECKED, 0);
    if (item == group.ItemIndex)
        return;
    group.ItemIndex = item;
    if (eventsConnected_)
        behaviour_.Clicked(group.Description->Name);
}

void TForm1::Step(TControl& spinEdit, std::int32_t increment)
{
    SetText(spinEdit.Description->Name, SteppedText(Text(spinEdit.Description->Name), increment));
}

TForm1::TControl* TForm1::ControlOf(HWND window)
{
    for (TControl& control : controls_)
        if (control.Window == window ||
            std::find(control.Items.begin(), control.Items.end(), window) != control.Items.end())
            return &control;
    return nullptr;
}

TForm1::TControl& TForm1::Named(std::string_view name)
{
    return const_cast<TControl&>(std::as_const(*this).Named(name));
}

const TForm1::TControl& TForm1::Named(std::string_view name) const
{
    const auto found = byName_.find(name);
    if (found == byName_.end())
        throw std::logic_error("the window has no control " + std::string(name));
    return controls_[found->second];
}

HWND TForm1::ControlHandle(std::string_view name) const
{
    return Named(name).Window;
}

HWND TForm1::ItemHandle(std::string_view group, int item) const
{
    return Named(group).Items.at(static_cast<std::size_t>(item));
}

HWND TForm1::ArrowHandle(std::string_view spinEdit, bool up) const
{
    const TControl& control = Named(spinEdit);
    return (up ? control.Up : control.Down)->Handle();
}
