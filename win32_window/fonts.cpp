#include "fonts.h"

#include "form1_description.h"

#include <iterator>

namespace {

// The face that the system gives for a font asked for by this name.
std::wstring FaceGiven(const wchar_t* asked)
{
    HDC screen = GetDC(nullptr);
    HFONT font = CreateWindowFont(asked, Form1Description().TextHeight);
    HGDIOBJ old = SelectObject(screen, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(screen, static_cast<int>(std::size(face)), face);
    SelectObject(screen, old);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    return face;
}

} // namespace

std::wstring WindowFontFace()
{
    // Each under its Japanese and its English name: the system answers with
    // the name of the user's language.
    static constexpr const wchar_t* Faces[] = {L"ＭＳ Ｐゴシック", L"MS PGothic", L"メイリオ",  L"Meiryo",
                                               L"游ゴシック",      L"Yu Gothic",  L"IPAPGothic"};
    for (const wchar_t* face : Faces)
        if (CompareStringOrdinal(FaceGiven(face).c_str(), -1, face, -1, TRUE) == CSTR_EQUAL)
            return face;
    // None of them: the system's own stand-in for the first.
    return Faces[0];
}

HFONT CreateWindowFont(const std::wstring& face, int pixelHeight)
{
    return CreateFontW(-pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

int TextHeight(const std::wstring& face)
{
    HDC screen = GetDC(nullptr);
    HFONT font = CreateWindowFont(face, Form1Description().TextHeight);
    HGDIOBJ old = SelectObject(screen, font);
    SIZE extent{};
    GetTextExtentPoint32W(screen, L"\x3000", 1, &extent);
    SelectObject(screen, old);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    return extent.cx;
}
