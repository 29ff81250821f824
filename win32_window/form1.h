#pragma once

#include "accessible.h"
#include "error_box.h"
#include "form1_behaviour.h"
#include "form1_description.h"
#include "spin_button.h"

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What a test replaces to run the window without chance or without boxes
// that block.
struct TForm1Seams {
    // Each trial's draw, 0 or 1; empty: the window's own generator.
    std::function<int()> Draw;
    // How a failure is shown to the user.
    std::function<void(HWND owner, const TFailureReport& report)> Report = ShowErrorBox;
};

// The experiment window in the Win32 API: the test figure on the left, the
// comparison on the right, the settings below, every control built from the
// window's description (window_description/form1.json). What it does is
// TForm1Behaviour's; this is the window's controls and messages for it.
class TForm1 : private TForm1Controls {
public:
    // Builds the window with every default in place and runs its first
    // trial; the window is not shown yet.
    explicit TForm1(HINSTANCE instance, TForm1Seams seams = {});
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND Handle() const { return window_; }
    // Whether the window has been closed, which ends the program.
    bool Closed() const { return window_ == nullptr; }

    // The keys that the window takes before the focused control sees them:
    // Tab and Shift+Tab through the focus order, Enter and Escape, the
    // access key. True when the message is used up. The message loop calls
    // it for every message before it translates and dispatches it.
    bool PreTranslate(const MSG& message);

    // For tests: a control by its name in the description, a radio group's
    // item, a spin edit's arrow button, the picture an image shows, the
    // window's scale (device pixels per layout pixel).
    HWND ControlHandle(std::string_view name) const;
    HWND ItemHandle(std::string_view group, int item) const;
    HWND ArrowHandle(std::string_view spinEdit, bool up) const;
    const StimulusImage* ShownPicture(std::string_view image) const { return Picture(image); }
    int Scale() const { return scale_; }

private:
    struct TControl {
        const TControlDescription* Description = nullptr;
        HWND Window = nullptr;
        HFONT Font = nullptr;
        // A field's text as it stands, kept at each change of it (EN_CHANGE,
        // which every change raises): a change event is one that changes
        // it, and a drawing reads the texts from here, as wine takes some
        // 70 µs to read an edit's own.
        std::wstring Text;
        // A radio group's items and selection.
        std::vector<HWND> Items;
        std::int32_t ItemIndex = 0;
        // A spin edit's arrow buttons.
        std::unique_ptr<TSpinButton> Up, Down;
        // An image's raster and what it shows, for assistive technology.
        std::optional<StimulusImage> Raster;
        std::string ImageDescription;
    };

    template <typename T>
    friend LRESULT CALLBACK ObjectWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                        DWORD_PTR form);
    LRESULT OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnControlMessage(TControl& control, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnCommand(HWND from, WORD notification);

    void CreateControls();
    // What assistive technology reads of a control beyond Windows' own.
    TAccessibleFacts AccessibleFactsOf(const TControl& control, HWND window) const;
    void CreateControl(TControl& control);
    void Layout();
    void SetClientSize(SIZE size);
    TControl* ControlOf(HWND window);
    TControl& Named(std::string_view name);
    const TControl& Named(std::string_view name) const;

    // The focus: where it is now, in this window, and the controls that Tab
    // stops at, in their order.
    HWND FocusedControl() const;
    std::vector<HWND> FocusStops() const;
    void MoveFocus(bool backwards);
    void Select(TControl& group, int item);
    void Step(TControl& spinEdit, std::int32_t increment);

    // TForm1Controls
    std::string Text(std::string_view control) const override;
    void SetText(std::string_view control, const std::string& text) override;
    std::int32_t ItemIndex(std::string_view group) const override;
    StimulusImage& Canvas(std::string_view image) override;
    const StimulusImage* Picture(std::string_view image) const override;
    void Describe(std::string_view image, const std::string& description) override;
    void ActivateControl(std::string_view control) override;
    std::filesystem::path FileName(std::string_view field) const override;
    std::filesystem::path ProgramFile() const override;
    std::string LowerCase(std::string_view text) const override;
    void Report(const TFailureReport& report) override;

    HINSTANCE instance_;
    TForm1Seams seams_;
    TForm1Behaviour behaviour_;
    HWND window_ = nullptr;
    std::wstring face_;
    int textHeight_ = 0;
    int scale_ = 1;
    std::vector<TControl> controls_;
    std::map<std::string, std::size_t, std::less<>> byName_;
    // The fonts by their height in device pixels, shared by the controls.
    std::map<int, HFONT> fonts_;
    // The control that has the focus when the window is active: it takes it
    // again each time the window becomes active.
    HWND activeControl_ = nullptr;
    // Change events run only once the defaults are in place.
    bool eventsConnected_ = false;
    // Set while a left press on a field gives it the focus: then its text
    // is not selected.
    bool enteringByMouse_ = false;
    HICON closeGlyph_ = nullptr;
};
