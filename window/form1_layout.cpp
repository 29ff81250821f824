#include "form1_layout.h"

#include "form1.h"
#include "layout_scale.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The member of TForm1 under each name of the description.
// clang-format off
const std::pair<std::string_view, TControlSlot> Members[] = {
    {"Label1", &TForm1::Label1}, {"Label2", &TForm1::Label2}, {"Label3", &TForm1::Label3},
    {"Label4", &TForm1::Label4}, {"Label5", &TForm1::Label5}, {"Label6", &TForm1::Label6},
    {"Label7", &TForm1::Label7}, {"Label8", &TForm1::Label8}, {"Label9", &TForm1::Label9},
    {"Label10", &TForm1::Label10}, {"Label11", &TForm1::Label11}, {"Label12", &TForm1::Label12},
    {"Label13", &TForm1::Label13}, {"Label14", &TForm1::Label14}, {"Label15", &TForm1::Label15},
    {"Label16", &TForm1::Label16}, {"Label17", &TForm1::Label17}, {"Label18", &TForm1::Label18},
    {"Label19", &TForm1::Label19}, {"Label20", &TForm1::Label20}, {"Label21", &TForm1::Label21},
    {"Label22", &TForm1::Label22}, {"Label23", &TForm1::Label23}, {"Label24", &TForm1::Label24},
    {"Label25", &TForm1::Label25}, {"Label26", &TForm1::Label26}, {"Label27", &TForm1::Label27},
    {"Label28", &TForm1::Label28}, {"Label29", &TForm1::Label29}, {"Label30", &TForm1::Label30},
    {"Label31", &TForm1::Label31}, {"Label32", &TForm1::Label32},
    {"Image1", &TForm1::Image1}, {"Image2", &TForm1::Image2},
    {"Edit1", TBound{&TForm1::Edit1, &TWindowFields::Edit1}}, {"Edit2", TBound{&TForm1::Edit2, &TWindowFields::Edit2}},
    {"Edit3", TBound{&TForm1::Edit3, &TWindowFields::Edit3}}, {"Edit4", TBound{&TForm1::Edit4, &TWindowFields::Edit4}},
    {"Edit5", TBound{&TForm1::Edit5, &TWindowFields::Edit5}}, {"Edit6", TBound{&TForm1::Edit6, &TWindowFields::Edit6}},
    {"Edit7", TBound{&TForm1::Edit7, &TWindowFields::Edit7}}, {"Edit8", TBound{&TForm1::Edit8, &TWindowFields::Edit8}},
    {"Edit9", TBound{&TForm1::Edit9, &TWindowFields::Edit9}}, {"Edit10", TBound{&TForm1::Edit10, &TWindowFields::Edit10}},
    {"Edit11", TBound{&TForm1::Edit11, &TWindowFields::Edit11}}, {"Edit12", TBound{&TForm1::Edit12, &TWindowFields::Edit12}},
    {"Edit13", TBound{&TForm1::Edit13, &TWindowFields::Edit13}},
    {"SpinEdit1", TBound{&TForm1::SpinEdit1, &TWindowFields::SpinEdit1Value}},
    {"SpinEdit2", TBound{&TForm1::SpinEdit2, &TWindowFields::SpinEdit2Value}},
    {"RadioGroup1", TBound{&TForm1::RadioGroup1, &TWindowFields::RadioGroup1ItemIndex}},
    {"RadioGroup2", TBound{&TForm1::RadioGroup2, &TWindowFields::RadioGroup2ItemIndex}},
    {"Button1", &TForm1::Button1}, {"Button2", &TForm1::Button2}, {"Button3", &TForm1::Button3},
    {"BitBtn1", &TForm1::BitBtn1},
};
// clang-format on

// The kind of control that the description names for each kind of member.
std::string_view KindOf(const TControlSlot& slot)
{
    constexpr std::string_view Kinds[] = {"label", "image", "button", "bitBtn", "edit", "spinEdit", "radioGroup"};
    return Kinds[slot.index()];
}

std::vector<TControlRow> Bind(const TWindowDescription& window)
{
    std::vector<TControlRow> rows;
    for (const TControlDescription& control : window.Controls) {
        const auto member = std::find_if(std::begin(Members), std::end(Members),
                                         [&](const auto& entry) { return entry.first == control.Name; });
        if (member == std::end(Members) || KindOf(member->second) != control.Kind)
            throw std::logic_error("the window's description has a " + std::string(control.Kind) + " " +
                                   std::string(control.Name) + " that TForm1 does not hold");
        rows.push_back({member->second, control});
    }
    return rows;
}

} // namespace

std::span<const TControlRow> Form1Layout()
{
    static const std::vector<TControlRow> rows = Bind(Form1Description());
    return rows;
}

QSize DesignClientSize()
{
    return {Form1Description().ClientWidth, Form1Description().ClientHeight};
}

int DesignTextHeight()
{
    return Form1Description().TextHeight;
}

QRect ScaledToFont(const TBounds& designed, int textHeight)
{
    return {ScaledToFont(designed.Left, textHeight), ScaledToFont(designed.Top, textHeight),
            ScaledToFont(designed.Width, textHeight), ScaledToFont(designed.Height, textHeight)};
}

QSize ScaledToFont(const QSize& designed, int textHeight)
{
    return {ScaledToFont(designed.width(), textHeight), ScaledToFont(designed.height(), textHeight)};
}
