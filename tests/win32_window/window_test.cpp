// The Windows window's own parts that the scenarios leave out: its layout
// and its scale, the save, the arrow buttons held down.

#include "form_fixture.h"
#include "input.h"
#include "screen.h"
#include "wide_text.h"

#include "drawn_images.h"
#include "file_bytes.h"
#include "image_check.h"
#include "layout_scale.h"

#include "bmp_encoder.h"

#include <filesystem>

namespace {

using namespace std::chrono_literals;

RECT ClientBounds(HWND control)
{
    RECT bounds{};
    GetWindowRect(control, &bounds);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

RECT ScreenBounds(HWND control)
{
    RECT client{};
    GetClientRect(control, &client);
    MapWindowPoints(control, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

std::filesystem::path FreshFolder(const char* name)
{
    wchar_t base[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, base);
    const auto folder = std::filesystem::path(base) /
                        (std::string("mueller-lyer-") + name + "-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// The colour that a control's text is drawn in, as the window tells the
// control when it paints.
COLORREF TextColourOf(HWND control)
{
    wchar_t className[32] = {};
    GetClassNameW(control, className, 32);
    const UINT message = _wcsicmp(className, L"Edit") == 0 ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
    HDC context = CreateCompatibleDC(nullptr);
    SendMessageW(GetParent(control), message, reinterpret_cast<WPARAM>(context), reinterpret_cast<LPARAM>(control));
    const COLORREF colour = GetTextColor(context);
    DeleteDC(context);
    return colour;
}

} // namespace

// Every control where the description puts it, scaled by the font's text
// height (19 with the window's font) and the desktop's scale, with its
// caption or default, in its font's height and colour; only Button2 hidden.
TEST_F(Win32FormTest, EveryControlStandsWhereTheDescriptionPutsIt)
{
    Open();
    RECT client{};
    GetClientRect(form->Handle(), &client);
    EXPECT_EQ(client.right, 1008);
    EXPECT_EQ(client.bottom, 698);
    for (const TControlDescription& control : Form1Description().Controls) {
        SCOPED_TRACE(std::string(control.Name));
        HWND window = Handle(control.Name);
        EXPECT_EQ(IsWindowVisible(window) != FALSE, control.Visible);
        const RECT bounds = ClientBounds(window);
        EXPECT_EQ(bounds.left, control.Bounds.Left);
        EXPECT_EQ(bounds.top, control.Bounds.Top);
        // A label is as large as its text; every other control as laid out.
        if (control.Kind != "label") {
            EXPECT_EQ(bounds.right - bounds.left, control.Bounds.Width);
            EXPECT_EQ(bounds.bottom - bounds.top, control.Bounds.Height);
        }
        if (control.Kind == "label" || control.Kind == "button" || control.Kind == "bitBtn" ||
            control.Kind == "radioGroup")
            EXPECT_EQ(TextOf(control.Name), control.Caption);
        for (std::size_t item = 0; item < control.Items.size(); ++item)
            EXPECT_EQ(Utf8(WindowText(form->ItemHandle(control.Name, static_cast<int>(item)))), control.Items[item]);
        if (control.Kind == "image")
            continue;
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
        EXPECT_EQ(font.lfHeight, -(control.Font ? control.Font->Height : 19));
        EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
        if (control.Kind == "label" || control.Kind == "edit" || control.Kind == "spinEdit") {
            const std::uint32_t rgb = control.Font ? control.Font->Rgb : 0;
            EXPECT_EQ(TextColourOf(window),
                      control.Font ? RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF) : GetSysColor(COLOR_WINDOWTEXT));
        }
    }
}

// A field holds any text of any length, far beyond the 30000 characters
// that a Windows field takes unless told otherwise; a trial that reads it
// reports it whole, and the window goes on.
TEST_F(Win32FormTest, AFieldTakesAnyTextOfAnyLength)
{
    Open(0);
    const std::wstring longText(40000, L'9');
    SetClipboardText(longText + L"x");
    SetFocus(Handle("Edit1"));
    Press('V', {VK_CONTROL});
    EXPECT_EQ(GetWindowTextLengthW(Handle("Edit1")), 40001);
    Click(Handle("Button1"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Text, "'" + Utf8(longText) + "x' は整数ではありません.");
    SetFocus(Handle("SpinEdit1"));
    Press(VK_UP, {}, true);
    EXPECT_EQ(TextOf("SpinEdit1"), "51");
}

// Moved to a monitor at twice the scale, the window lays itself out twice
// as large, and each pixel of a figure is a whole 2 x 2 block on the screen.
TEST_F(Win32FormTest, AtTwiceTheScaleEachPixelIsABlockOfFour)
{
    Open(0);
    RECT suggested{};
    GetWindowRect(form->Handle(), &suggested);
    SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    Pump();
    ASSERT_EQ(form->Scale(), 2);
    RECT client{};
    GetClientRect(form->Handle(), &client);
    EXPECT_EQ(client.right, 2 * 1008);
    EXPECT_EQ(client.bottom, 2 * 698);
    EXPECT_EQ(ClientBounds(Handle("Image2")).left, 2 * 512);
    const TScreenPixels shown = ScreenPixels(ScreenBounds(Handle("Image1")));
    EXPECT_TRUE(ImageIs(shown.View(), Blocks(TestFigureOf({}), 2).View()));
    Press(VK_UP, {}, true);
    PumpFor(50ms);
    EXPECT_TRUE(ImageIs(ScreenPixels(ScreenBounds(Handle("Image2"))).View(), Blocks(ComparisonAt(51), 2).View()));
}

// The test figure saved as it stands, under the name typed; the focus then
// on the next trial's button. A save that fails is reported, writes
// nothing and leaves the focus where it was.
TEST_F(Win32FormTest, SavesTheTestFigureOrReportsWhyNot)
{
    Open(0);
    const std::filesystem::path folder = FreshFolder("save");
    const std::filesystem::path saved = folder / "figure.bmp";
    SetFocus(Handle("Edit3"));
    Type(saved.wstring());
    EXPECT_EQ(TextOf("Edit3"), Utf8(saved.wstring()));
    Click(Handle("Button3"));
    EXPECT_EQ(FocusName(), "Button1");
    EXPECT_TRUE(BmpIs(ReadBytes(saved), EncodeBmp(*form->ShownPicture("Image1"))));
    EXPECT_TRUE(reports.empty());

    const std::filesystem::path missing = folder / "no-such-folder" / "figure.bmp";
    SetFocus(Handle("Edit3"));
    Type(missing.wstring());
    Click(Handle("Button3"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].Text.starts_with("ファイル " + Utf8(missing.wstring()) + " を作成できません."))
        << reports[0].Text;
    EXPECT_EQ(FocusName(), "Button3");
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
    std::filesystem::remove_all(folder);
}

// Held down, an arrow button steps 400 ms after the press, then every
// 100 ms, and once more on the release over it: 8 steps in 1050 ms. With the
// pointer away from it, it steps neither while held nor on the release.
TEST_F(Win32FormTest, HeldArrowButtonRepeatsUntilReleased)
{
    Open(0);
    PressMouse(form->ArrowHandle("SpinEdit1", true));
    PumpFor(1050ms);
    ReleaseMouse();
    EXPECT_EQ(TextOf("SpinEdit1"), "58");

    // The pointer's way out and the release there as the system delivers
    // them to the button that holds the mouse: wine's own pointer, moved by
    // SendInput while a button is held, may come back to where it was.
    HWND down = form->ArrowHandle("SpinEdit1", false);
    PressMouse(down);
    const LPARAM away = MAKELPARAM(-100, -100);
    PostMessageW(down, WM_MOUSEMOVE, MK_LBUTTON, away);
    PumpFor(550ms);
    PostMessageW(down, WM_LBUTTONUP, 0, away);
    Pump();
    ReleaseMouse();
    EXPECT_EQ(TextOf("SpinEdit1"), "58");
}
