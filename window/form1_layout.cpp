/*
 * Joins the window's description to the members of TForm1 and scales the designed geometry to the
 * font in use. Bind matches each described control to a member by name and kind, keeping the
 * description's order. Form1Layout hands out the resulting rows, from which TForm1 creates its
 * controls.
 */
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

// The kind of control that the description names for each kind of member.
std::string_view KindOf(const TControlSlot& slot)
{
    // The order must follow the alternatives of TControlSlot, because the slot's index picks the
    // name: 0 gives label, 4 gives edit.
    constexpr std::string_view Kinds[] = {"label", "image", "button", "bitBtn", "edit", "spinEdit", "radioGroup"};
    return Kinds[slot.index()];
}

std::vector<TControlRow> Bind(const TWindowDescription& window)
{
    std::vector<TControlRow> rows;
    for (const TControlDescription& control : window.Controls) {
        const auto members = Form1Members();
        const auto member = std::find_if(members.begin(), members.end(),
                                         [&](const TControlMember& entry) { return entry.Name == control.Name; });
        // Either mismatch throws before any row is handed out, so a description and a class that
        // disagree never yield a partial layout.
        if (member == members.end() || KindOf(member->Control) != control.Kind)
            throw std::logic_error("the window's description has a " + std::string(control.Kind) + " " +
                                   std::string(control.Name) + " that TForm1 does not hold");
        rows.push_back({member->Control, control});
    }
    return rows;
}

} // namespace

std::span<const TControlRow> Form1Layout()
{
    // Built on the first call and kept until the program ends, so the returned span stays valid.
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
