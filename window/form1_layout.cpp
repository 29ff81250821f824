#include "form1_layout.h"

#include "form1.h"

namespace {

// The items of the radio groups, in the order of TFigureKind and TFinPlacement.
constexpr const char* FigureKinds[] = {"内向図形のみ", "外向図形のみ", "2つ上下に", "ブレンターノ型"};
constexpr const char* FinPlacements[] = {"上下あり", "上のみ", "下のみ"};

constexpr TFontEntry Blue19{Qt::blue, 19};
constexpr TFontEntry Black19{Qt::black, 19};

// Laid out by hand: one control a row, its fields in columns.
// clang-format off
const TControlRow Rows[] = {
    // The two images and their headings.
    {.control = &TForm1::Label26, .name = "Label26", .bounds = {0, 20, 84, 19}, .caption = "テスト刺激"},
    {.control = &TForm1::Image1, .name = "Image1", .bounds = {88, 8, 400, 400}},
    {.control = &TForm1::Label27, .name = "Label27", .bounds = {916, 20, 76, 19}, .caption = "比較刺激"},
    {.control = &TForm1::Image2, .name = "Image2", .bounds = {512, 8, 400, 400}},

    // The test figure's settings, top to bottom: caption, field, unit.
    {.control = &TForm1::Label16, .name = "Label16", .bounds = {168, 424, 107, 19}, .caption = "矢羽の明るさ"},
    {.control = TBound{&TForm1::Edit9, &TWindowFields::Edit9}, .name = "Edit9", .bounds = {280, 420, 57, 27}, .tab = 8},
    {.control = &TForm1::Label17, .name = "Label17", .bounds = {344, 424, 117, 19}, .caption = "（0黒～255白）"},
    {.control = &TForm1::Label22, .name = "Label22", .bounds = {0, 444, 169, 19}, .caption = "2つ上下の場合のgap"},
    {.control = TBound{&TForm1::Edit12, &TWindowFields::Edit12}, .name = "Edit12", .bounds = {4, 468, 57, 27}, .tab = 12},
    {.control = &TForm1::Label23, .name = "Label23", .bounds = {64, 472, 45, 19}, .caption = "pixels"},
    {.control = &TForm1::Label14, .name = "Label14", .bounds = {180, 456, 91, 19}, .caption = "矢羽の太さ"},
    {.control = TBound{&TForm1::Edit8, &TWindowFields::Edit8}, .name = "Edit8", .bounds = {280, 452, 57, 27}, .tab = 7},
    {.control = &TForm1::Label15, .name = "Label15", .bounds = {344, 456, 45, 19}, .caption = "pixels"},
    {.control = &TForm1::Label18, .name = "Label18", .bounds = {180, 484, 91, 19}, .caption = "矢羽の長さ"},
    {.control = TBound{&TForm1::Edit10, &TWindowFields::Edit10}, .name = "Edit10", .bounds = {280, 480, 57, 27}, .tab = 9},
    {.control = &TForm1::Label19, .name = "Label19", .bounds = {344, 484, 45, 19}, .caption = "pixels"},
    {.control = &TForm1::Label20, .name = "Label20", .bounds = {180, 516, 95, 19}, .caption = "矢羽の角度"},
    {.control = TBound{&TForm1::Edit11, &TWindowFields::Edit11}, .name = "Edit11", .bounds = {280, 512, 57, 27}, .tab = 10},
    {.control = &TForm1::Label21, .name = "Label21", .bounds = {344, 516, 19, 19}, .caption = "度"},
    {.control = &TForm1::Label3, .name = "Label3", .bounds = {12, 548, 230, 19}, .caption = "被誘導領域（主線）の幅（縦）"},
    {.control = TBound{&TForm1::Edit2, &TWindowFields::Edit2}, .name = "Edit2", .bounds = {280, 544, 57, 27}, .tab = 3, .font = Black19},
    {.control = &TForm1::Label2, .name = "Label2", .bounds = {344, 548, 45, 19}, .caption = "pixels"},
    {.control = &TForm1::Label1, .name = "Label1", .bounds = {12, 576, 245, 19}, .caption = "被誘導領域（主線）の長さ（横）"},
    {.control = TBound{&TForm1::Edit1, &TWindowFields::Edit1}, .name = "Edit1", .bounds = {280, 572, 57, 27}, .tab = 2, .font = Blue19},
    {.control = &TForm1::Label4, .name = "Label4", .bounds = {344, 576, 45, 19}, .caption = "pixels"},
    {.control = &TForm1::Label12, .name = "Label12", .bounds = {12, 608, 244, 19}, .caption = "被誘導領域（主線）の枠の太さ"},
    {.control = TBound{&TForm1::Edit7, &TWindowFields::Edit7}, .name = "Edit7", .bounds = {280, 604, 57, 27}, .tab = 6},
    {.control = &TForm1::Label13, .name = "Label13", .bounds = {344, 608, 45, 19}, .caption = "pixels"},
    {.control = &TForm1::Label8, .name = "Label8", .bounds = {12, 640, 260, 19}, .caption = "被誘導領域（主線）の枠の明るさ"},
    {.control = TBound{&TForm1::Edit5, &TWindowFields::Edit5}, .name = "Edit5", .bounds = {280, 636, 57, 27}, .tab = 4},
    {.control = &TForm1::Label10, .name = "Label10", .bounds = {344, 640, 117, 19}, .caption = "（0黒～255白）"},
    {.control = &TForm1::Label9, .name = "Label9", .bounds = {12, 668, 260, 19}, .caption = "被誘導領域（主線）の中の明るさ"},
    {.control = TBound{&TForm1::Edit6, &TWindowFields::Edit6}, .name = "Edit6", .bounds = {280, 664, 57, 27}, .tab = 5},
    {.control = &TForm1::Label11, .name = "Label11", .bounds = {344, 668, 117, 19}, .caption = "（0黒～255白）"},

    // The figure choices.
    {.control = TBound{&TForm1::RadioGroup1, &TWindowFields::RadioGroup1ItemIndex}, .name = "RadioGroup1",
     .bounds = {468, 572, 161, 125}, .caption = "テスト図形の種類", .tab = 11, .items = FigureKinds},
    {.control = TBound{&TForm1::RadioGroup2, &TWindowFields::RadioGroup2ItemIndex}, .name = "RadioGroup2",
     .bounds = {400, 448, 153, 89}, .caption = "矢羽", .tab = 20, .items = FinPlacements},

    // The comparison controls and the observer's instruction.
    {.control = &TForm1::Label6, .name = "Label6", .bounds = {564, 428, 167, 19}, .caption = "比較刺激の縦の長さ"},
    {.control = TBound{&TForm1::SpinEdit2, &TWindowFields::SpinEdit2Value}, .name = "SpinEdit2",
     .bounds = {736, 420, 73, 29}, .tab = 15, .font = Black19},
    {.control = &TForm1::Label24, .name = "Label24", .bounds = {816, 428, 45, 19}, .caption = "pixels"},
    {.control = &TForm1::Label5, .name = "Label5", .bounds = {564, 464, 167, 19}, .caption = "比較刺激の横の長さ"},
    {.control = TBound{&TForm1::SpinEdit1, &TWindowFields::SpinEdit1Value}, .name = "SpinEdit1",
     .bounds = {736, 456, 73, 37}, .tab = 14, .font = TFontEntry{Qt::red, 27}},
    {.control = &TForm1::Label25, .name = "Label25", .bounds = {816, 464, 45, 19}, .caption = "pixels"},
    {.control = &TForm1::Label7, .name = "Label7", .bounds = {564, 500, 212, 24}, .caption = "矢印↑↓キーで調整",
     .font = TFontEntry{Qt::red, 24}},

    // The start lengths of the comparison.
    {.control = &TForm1::Label29, .name = "Label29", .bounds = {420, 544, 228, 19}, .caption = "比較刺激の横の長の初期値"},
    {.control = TBound{&TForm1::Edit4, &TWindowFields::Edit4}, .name = "Edit4", .bounds = {660, 540, 57, 27}, .tab = 18, .font = Blue19},
    {.control = &TForm1::Label30, .name = "Label30", .bounds = {716, 544, 15, 19}, .caption = "と"},
    {.control = TBound{&TForm1::Edit13, &TWindowFields::Edit13}, .name = "Edit13", .bounds = {732, 540, 57, 27}, .tab = 19, .font = Blue19},
    {.control = &TForm1::Label31, .name = "Label31", .bounds = {796, 544, 45, 19}, .caption = "pixels"},

    // The buttons.
    {.control = &TForm1::BitBtn1, .name = "BitBtn1", .bounds = {888, 568, 109, 53}, .caption = "閉じる(&C)", .tab = 0},
    {.control = &TForm1::Button1, .name = "Button1", .bounds = {880, 432, 121, 85}, .caption = "次の試行", .tab = 1,
     .font = TFontEntry{Qt::black, 27}},
    {.control = &TForm1::Button2, .name = "Button2", .bounds = {624, 340, 173, 41}, .caption = "比較刺激図形描画", .tab = 13,
     .visible = false},
    {.control = &TForm1::Button3, .name = "Button3", .bounds = {680, 584, 157, 37}, .caption = "テスト刺激を保存", .tab = 16},

    // Where the test figure is saved.
    {.control = &TForm1::Label28, .name = "Label28", .bounds = {680, 624, 154, 19}, .caption = "保存先とファイル名"},
    {.control = TBound{&TForm1::Edit3, &TWindowFields::Edit3}, .name = "Edit3", .bounds = {680, 644, 249, 27}, .tab = 17},
    {.control = &TForm1::Label32, .name = "Label32", .bounds = {680, 676, 251, 19}, .caption = "データの保存機能はありません",
     .font = TFontEntry{Qt::darkCyan, 19}},
};
// clang-format on

int Scaled(int designed, int textHeight)
{
    return qRound(double(designed) * textHeight / DesignTextHeight);
}

} // namespace

std::span<const TControlRow> Form1Layout()
{
    return Rows;
}

QRect ScaledToFont(const QRect& designed, int textHeight)
{
    return {Scaled(designed.x(), textHeight), Scaled(designed.y(), textHeight), Scaled(designed.width(), textHeight),
            Scaled(designed.height(), textHeight)};
}

QSize ScaledToFont(const QSize& designed, int textHeight)
{
    return {Scaled(designed.width(), textHeight), Scaled(designed.height(), textHeight)};
}
