/*
 * Looks up a field of TWindowFields by the name of its control, for a caller that has only a
 * string. Two constant tables pair names with pointers to members, one for texts and one for
 * integers. Text and Choice each search their own table through the shared Member template and
 * return a pointer into the object itself, so writing through it changes the field.
 */
#include "window_fields.h"

#include <utility>

namespace {

constexpr std::pair<std::string_view, std::string TWindowFields::*> Texts[] = {
    {"Edit1", &TWindowFields::Edit1},   {"Edit2", &TWindowFields::Edit2},   {"Edit3", &TWindowFields::Edit3},
    {"Edit4", &TWindowFields::Edit4},   {"Edit5", &TWindowFields::Edit5},   {"Edit6", &TWindowFields::Edit6},
    {"Edit7", &TWindowFields::Edit7},   {"Edit8", &TWindowFields::Edit8},   {"Edit9", &TWindowFields::Edit9},
    {"Edit10", &TWindowFields::Edit10}, {"Edit11", &TWindowFields::Edit11}, {"Edit12", &TWindowFields::Edit12},
    {"Edit13", &TWindowFields::Edit13},
};

// Keys leave off the member's ending: "SpinEdit1" leads to SpinEdit1Value.
constexpr std::pair<std::string_view, std::int32_t TWindowFields::*> Choices[] = {
    {"RadioGroup1", &TWindowFields::RadioGroup1ItemIndex},
    {"RadioGroup2", &TWindowFields::RadioGroup2ItemIndex},
    {"SpinEdit1", &TWindowFields::SpinEdit1Value},
    {"SpinEdit2", &TWindowFields::SpinEdit2Value},
};

template <typename Value, std::size_t N>
Value* Member(TWindowFields& fields, const std::pair<std::string_view, Value TWindowFields::*> (&members)[N],
              std::string_view name)
{
    for (const auto& [control, member] : members)
        if (control == name)
            return &(fields.*member);
    // A name from the other table ends here too: Text("SpinEdit1") is null.
    return nullptr;
}

} // namespace

std::string* TWindowFields::Text(std::string_view control)
{
    return Member(*this, Texts, control);
}

std::int32_t* TWindowFields::Choice(std::string_view control)
{
    return Member(*this, Choices, control);
}
