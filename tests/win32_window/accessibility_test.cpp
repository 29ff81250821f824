// What assistive technology reads of the Windows window through MSAA
// (oleacc), as a screen reader asks it in process: each control's name,
// role, value and description, as the Qt window gives them.

#include "form_fixture.h"

#include "wide_text.h"

#include <oleacc.h>

#include <optional>

namespace {

// A property that could not be read keeps its empty text, or 0 for the role.
struct TAccessibleRead {
    std::string Name;
    long Role = 0;
    std::string Value;
    std::string Description;
};

// Reads one text property of the object itself, not of a child, through a pointer to the getter,
// so that name, value and description share the same handling. A failed call and a missing text
// both give an empty string.
std::string Read(HRESULT (STDMETHODCALLTYPE IAccessible::*property)(VARIANT, BSTR*), IAccessible& accessible)
{
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    if (FAILED((accessible.*property)(self, &text)) || !text)
        return {};
    // A BSTR carries its own length, so the text is taken by that and not up to a first zero. The
    // caller owns the string and frees it once it is converted.
    std::string utf8 = Utf8(std::wstring_view(text, SysStringLen(text)));
    SysFreeString(text);
    return utf8;
}

// Gives nothing only when the window yields no accessible object; a single property that fails
// leaves its default in the result instead.
std::optional<TAccessibleRead> ReadAccessible(HWND control)
{
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&accessible))))
        return std::nullopt;
    TAccessibleRead read{Read(&IAccessible::get_accName, *accessible), 0, Read(&IAccessible::get_accValue, *accessible),
                         Read(&IAccessible::get_accDescription, *accessible)};
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role{};
    // The role can also come back as a string, so lVal is read only when the variant says that it
    // holds a number.
    if (SUCCEEDED(accessible->get_accRole(self, &role)) && role.vt == VT_I4)
        read.Role = role.lVal;
    accessible->Release();
    return read;
}

// Enters a single-threaded COM apartment on the test's thread before the body runs, and leaves it
// after the body.
class AccessibilityTest : public Win32FormTest {
protected:
    void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void TearDown() override { CoUninitialize(); }
};

} // namespace

TEST_F(AccessibilityTest, EachControlHasTheQtWindowsNameRoleValueAndDescription)
{
    // The window has to be open before the table below is built, because the table holds the
    // handles of live controls.
    Open(0);
    struct TExpected {
        HWND control;
        const char* name;
        long role;
        // A value or description left null is not compared, so a row states only what matters for
        // its control. An expected empty text would have to be written as "".
        const char* value = nullptr;
        const char* description = nullptr;
    };
    const TExpected controls[] = {
        {Handle("Edit1"), "被誘導領域（主線）の長さ（横） pixels", ROLE_SYSTEM_TEXT, "150"},
        {Handle("Edit11"), "矢羽の角度 度", ROLE_SYSTEM_TEXT},
        {Handle("Edit9"), "矢羽の明るさ （0黒～255白）", ROLE_SYSTEM_TEXT},
        {Handle("Edit3"), "保存先とファイル名", ROLE_SYSTEM_TEXT},
        {Handle("Edit4"), "比較刺激の横の長の初期値 1 pixels", ROLE_SYSTEM_TEXT},
        {Handle("Edit13"), "比較刺激の横の長の初期値 2 pixels", ROLE_SYSTEM_TEXT},
        {Handle("SpinEdit1"), "比較刺激の横の長さ pixels", ROLE_SYSTEM_SPINBUTTON, "50", "矢印↑↓キーで調整"},
        {Handle("SpinEdit2"), "比較刺激の縦の長さ pixels", ROLE_SYSTEM_SPINBUTTON, "1"},
        {form->ArrowHandle("SpinEdit1", true), "1 増やす", ROLE_SYSTEM_PUSHBUTTON},
        {form->ArrowHandle("SpinEdit2", false), "1 減らす", ROLE_SYSTEM_PUSHBUTTON},
        {Handle("Button1"), "次の試行", ROLE_SYSTEM_PUSHBUTTON},
        {form->ItemHandle("RadioGroup1", 3), "ブレンターノ型", ROLE_SYSTEM_RADIOBUTTON},
        {Handle("Image1"), "テスト刺激", ROLE_SYSTEM_GRAPHIC, nullptr,
         "テスト刺激: テスト図形の種類 内向図形のみ、矢羽 上下あり、被誘導領域（主線）の長さ（横） 150 pixels、"
         "矢羽の長さ 50 pixels、矢羽の角度 30 度"},
        {Handle("Image2"), "比較刺激", ROLE_SYSTEM_GRAPHIC, nullptr,
         "比較刺激: 比較刺激の横の長さ 50 pixels、比較刺激の縦の長さ 1 pixels"},
    };
    for (const TExpected& expected : controls) {
        const std::optional<TAccessibleRead> read = ReadAccessible(expected.control);
        // Stops the test here, since the lines below dereference the result.
        ASSERT_TRUE(read) << expected.name;
        EXPECT_EQ(read->Name, expected.name);
        EXPECT_EQ(read->Role, expected.role) << expected.name;
        if (expected.value)
            EXPECT_EQ(read->Value, expected.value) << expected.name;
        if (expected.description)
            EXPECT_EQ(read->Description, expected.description) << expected.name;
    }

    // The selected item is checked.
    IAccessible* item = nullptr;
    ASSERT_HRESULT_SUCCEEDED(AccessibleObjectFromWindow(form->ItemHandle("RadioGroup1", 0),
                                                        static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                        reinterpret_cast<void**>(&item)));
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT state{};
    ASSERT_HRESULT_SUCCEEDED(item->get_accState(self, &state));
    // The state is a set of bits, such as focusable and checked together, so only the one bit is
    // tested.
    EXPECT_TRUE(state.lVal & STATE_SYSTEM_CHECKED);
    item->Release();

    // The value and the image's description follow the comparison.
    Press(VK_UP, {}, true);
    // Opening the window left the focus in SpinEdit1, so the Up key takes its 50 to 51, and the
    // comparison's description has to show the same number.
    EXPECT_EQ(ReadAccessible(Handle("SpinEdit1"))->Value, "51");
    EXPECT_EQ(ReadAccessible(Handle("Image2"))->Description,
              "比較刺激: 比較刺激の横の長さ 51 pixels、比較刺激の縦の長さ 1 pixels");
    // A drawing that fails says so.
    SetFocus(Handle("Edit10"));
    Type(L"x");
    SetFocus(Handle("SpinEdit1"));
    Press(VK_UP, {}, true);
    // The length still goes up, from 51 to 52, although Edit10 now holds an "x"; only the ending
    // in brackets tells that the drawing failed.
    EXPECT_EQ(ReadAccessible(Handle("Image2"))->Description,
              "比較刺激: 比較刺激の横の長さ 52 pixels、比較刺激の縦の長さ 1 pixels（描けません）");
}
