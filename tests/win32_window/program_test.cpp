// The window's program as a user meets it, under wine: started as a
// process of its own, ready once it waits for input, its pixels read back
// from the screen, driven by Windows' own input.

#include "input.h"
#include "program.h"
#include "screen.h"

#include "drawn_images.h"
#include "file_bytes.h"
#include "image_check.h"

#include "bmp_encoder.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace std::chrono_literals;

std::wstring ProgramCommand()
{
    return L"\"" + std::filesystem::u8path(PROGRAM_FILE).wstring() + L"\"";
}

// A folder of the test's own, where the program starts.
std::wstring FreshFolder()
{
    wchar_t base[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, base);
    const auto folder =
        std::filesystem::path(base) / ("mueller-lyer-program-test-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    return folder.wstring();
}

// What the window shows of an image at `scale`: the engine's drawing of the
// fields as given, each pixel a block.
TScreenPixels TestFigure(const TWindowFields& fields, int scale = 1)
{
    return Blocks(TestFigureOf(fields), scale);
}

TScreenPixels Comparison(std::int32_t length, int scale = 1)
{
    return Blocks(ComparisonAt(length), scale);
}

// The start length that the first trial drew: the comparison shows one of
// the two.
std::int32_t StartLengthShown(HWND comparison, int scale = 1)
{
    for (const std::int32_t length : {50, 250})
        if (ShowsWithin(comparison, Comparison(length, scale)))
            return length;
    return 0;
}

void ClickOn(HWND control)
{
    SendMouseDown(MiddleOf(control));
    SendMouseUp();
}

// Replaces a field's text as a user does: a click, then the whole text
// selected from its end and typed over.
void TypeInto(HWND field, std::wstring_view text)
{
    ClickOn(field);
    SendKey(VK_END, {}, true);
    SendKey(VK_HOME, {VK_SHIFT}, true);
    SendText(text);
}

// A window's text, also a control's of another program (which
// GetWindowText leaves out).
std::wstring TextOf(HWND control)
{
    wchar_t text[256] = {};
    SendMessageW(control, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
    return text;
}

// Waits, a few seconds at most, until `done` holds.
template <typename Condition>
bool Eventually(Condition done)
{
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (!done() && std::chrono::steady_clock::now() < end)
        Sleep(20);
    return done();
}

// A desktop at a scale of its own, as the system's settings give it, for
// the programs started meanwhile.
class TDesktopDpi {
public:
    explicit TDesktopDpi(DWORD dpi)
    {
        RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key_);
        DWORD size = sizeof previous_;
        had_ = RegQueryValueExW(key_, L"LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&previous_), &size) ==
               ERROR_SUCCESS;
        RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
    }
    ~TDesktopDpi()
    {
        if (had_)
            RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&previous_),
                           sizeof previous_);
        else
            RegDeleteValueW(key_, L"LogPixels");
        RegCloseKey(key_);
    }
    TDesktopDpi(const TDesktopDpi&) = delete;
    TDesktopDpi& operator=(const TDesktopDpi&) = delete;

private:
    HKEY key_ = nullptr;
    DWORD previous_ = 0;
    bool had_ = false;
};

} // namespace

// What a user does first, in one run of the program: the figures on the
// screen pixel for pixel, Up three times, a new main length and the next
// trial, the save, a field that is not an integer, Alt+C.
TEST(ProgramTest, ShowsStepsSavesReportsAndClosesAsAUserMeetsIt)
{
    const std::wstring folder = FreshFolder();
    TProgram program(ProgramCommand(), folder);
    ASSERT_NE(program.Window(), nullptr);
    EXPECT_EQ(TextOf(program.Window()), L"特殊実験・ミュラー・リヤー錯視の測定（調整法）");
    const RECT client = program.ClientArea();
    EXPECT_EQ(client.right - client.left, 1008);
    EXPECT_EQ(client.bottom - client.top, 698);

    HWND image1 = program.Control("Image1");
    HWND image2 = program.Control("Image2");
    EXPECT_TRUE(ShowsWithin(image1, TestFigure({})));
    const std::int32_t start = StartLengthShown(image2);
    ASSERT_NE(start, 0) << "the comparison shows neither start length";
    EXPECT_EQ(program.Focus(), program.Control("SpinEdit1"));

    for (int step = 0; step < 3; ++step)
        SendKey(VK_UP, {}, true);
    EXPECT_TRUE(ShowsWithin(image2, Comparison(start + 3)));
    EXPECT_TRUE(ShowsWithin(image1, TestFigure({})));

    TWindowFields fields;
    fields.Edit1 = "100";
    TypeInto(program.Control("Edit1"), L"100");
    ClickOn(program.Control("Button1"));
    EXPECT_TRUE(ShowsWithin(image1, TestFigure(fields)));
    EXPECT_NE(StartLengthShown(image2), 0);
    EXPECT_TRUE(Eventually([&] { return program.Focus() == program.Control("SpinEdit1"); }));

    // Saved to the default name, c:\stimulus.bmp, the test figure's bytes;
    // the focus then on the next trial's button.
    const std::filesystem::path saved = L"C:\\stimulus.bmp";
    std::error_code ignored;
    const auto before = std::filesystem::last_write_time(saved, ignored);
    ClickOn(program.Control("Button3"));
    EXPECT_TRUE(Eventually([&] { return program.Focus() == program.Control("Button1"); }));
    EXPECT_NE(std::filesystem::last_write_time(saved, ignored), before);
    EXPECT_TRUE(BmpIs(ReadBytes(saved), EncodeBmp(TestFigureOf(fields))));
    std::filesystem::remove(saved, ignored);

    // A field that is not an integer: the error box, titled after the
    // program's file, with the stop icon and one OK; the window goes on.
    TypeInto(program.Control("Edit1"), L"x");
    ClickOn(program.Control("Button1"));
    HWND box = nullptr;
    ASSERT_TRUE(Eventually([&] { return (box = program.ErrorBox()) != nullptr; })) << "no error box";
    EXPECT_EQ(TextOf(box), L"mueller-lyer");
    EXPECT_EQ(TextOf(GetDlgItem(box, 0xFFFF)), L"'x' は整数ではありません.");
    EXPECT_NE(GetDlgItem(box, IDOK), nullptr);
    EXPECT_EQ(GetDlgItem(box, IDCANCEL), nullptr);
    SetForegroundWindow(box);
    SendKey(VK_RETURN);
    EXPECT_TRUE(Eventually([&] { return program.ErrorBox() == nullptr; })) << "the error box stayed";
    EXPECT_TRUE(ShowsWithin(image1, Blocks(WhiteImage(), 1)));
    ClickOn(program.Control("SpinEdit1"));
    const std::wstring length = TextOf(program.Control("SpinEdit1"));
    SendKey(VK_UP, {}, true);
    EXPECT_TRUE(ShowsWithin(image2, Comparison(std::stoi(length) + 1)));

    // Alt+C ends it.
    SendKey('C', {VK_MENU});
    DWORD status = 1;
    EXPECT_TRUE(program.EndsWithin(10s, status)) << "Alt+C did not end the program";
    EXPECT_EQ(status, 0u);
    std::filesystem::remove_all(folder, ignored);
}

// On a desktop at twice the scale, the window is twice its layout and each
// pixel of a figure a whole block of 2 x 2.
TEST(ProgramTest, AtTwiceTheDesktopsScaleEachPixelIsABlockOfFour)
{
    const std::wstring folder = FreshFolder();
    std::unique_ptr<TProgram> program;
    {
        const TDesktopDpi dpi(192);
        program = std::make_unique<TProgram>(ProgramCommand(), folder);
    }
    ASSERT_NE(program->Window(), nullptr);
    const RECT client = program->ClientArea();
    EXPECT_EQ(client.right - client.left, 2 * 1008);
    EXPECT_EQ(client.bottom - client.top, 2 * 698);
    EXPECT_TRUE(ShowsWithin(program->Control("Image1"), TestFigure({}, 2)));
    const std::int32_t start = StartLengthShown(program->Control("Image2"), 2);
    EXPECT_NE(start, 0) << "the comparison shows neither start length in blocks";
    SendKey(VK_UP, {}, true);
    EXPECT_TRUE(ShowsWithin(program->Control("Image2"), Comparison(start + 1, 2)));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
