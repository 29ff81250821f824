// The window's controls as its behaviour (TForm1Behaviour) reaches them.
#include "form1.h"

#include "layout_scale.h"
#include "wide_text.h"

std::string TForm1::Text(std::string_view control) const
{
    return Utf8(Named(control).Text);
}

void TForm1::SetText(std::string_view control, const std::string& text)
{
    HWND field = Named(control).Window;
    const std::wstring wide = Wide(text);
    if (Named(control).Text == wide)
        return;
    // The field tells its change at once (EN_CHANGE), inside this call.
    SetWindowTextW(field, wide.c_str());
    // The caret after the new text, as after typing it.
    SendMessageW(field, EM_SETSEL, wide.size(), wide.size());
}

std::int32_t TForm1::ItemIndex(std::string_view group) const
{
    return Named(group).ItemIndex;
}

StimulusImage& TForm1::Canvas(std::string_view image)
{
    TControl& control = Named(image);
    if (!control.Raster)
        control.Raster.emplace(ScaledToFont(control.Description->Bounds.Width, textHeight_),
                               ScaledToFont(control.Description->Bounds.Height, textHeight_));
    InvalidateRect(control.Window, nullptr, FALSE);
    return *control.Raster;
}

const StimulusImage* TForm1::Picture(std::string_view image) const
{
    const TControl& control = Named(image);
    return control.Raster ? &*control.Raster : nullptr;
}

void TForm1::Describe(std::string_view image, const std::string& description)
{
    TControl& control = Named(image);
    if (control.ImageDescription == description)
        return;
    control.ImageDescription = description;
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, control.Window, OBJID_CLIENT, CHILDID_SELF);
}

// Gives the control the keyboard focus, which selects a field's text; in a
// window that is not active, the focus goes there when it becomes active.
void TForm1::ActivateControl(std::string_view control)
{
    const TControl& named = Named(control);
    HWND target = named.Items.empty() ? named.Window : named.Items[static_cast<std::size_t>(named.ItemIndex)];
    if (GetActiveWindow() != window_) {
        activeControl_ = target;
        return;
    }
    if (GetFocus() != target)
        SetFocus(target);
}

std::filesystem::path TForm1::FileName(std::string_view field) const
{
    return Named(field).Text;
}

std::filesystem::path TForm1::ProgramFile() const
{
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length < name.size()) {
            name.resize(length);
            return name;
        }
        name.resize(name.size() * 2);
    }
}

std::string TForm1::LowerCase(std::string_view text) const
{
    std::wstring wide = Wide(text);
    CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    return Utf8(wide);
}

void TForm1::Report(const TFailureReport& report)
{
    // A held arrow button would go on stepping, and failing, behind the box.
    for (TControl& control : controls_)
        if (control.Up) {
            control.Up->CancelPress();
            control.Down->CancelPress();
        }
    seams_.Report(window_, report);
}
