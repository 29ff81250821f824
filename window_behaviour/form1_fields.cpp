/*
 * Carries values between controls and TWindowFields by tables pairing control names with members;
 * the defaults come from a default-constructed TWindowFields through the same tables.
 */
#include "form1_fields.h"

#include "control_names.h"
#include "spin_edit_rules.h"

namespace {

bool IsSpinEdit(std::string_view control)
{
    // A name the description lacks throws std::logic_error here instead of passing for a radio
    // group.
    return Described(control).Kind == "spinEdit";
}

} // namespace

TWindowFields ReadWindowFields(const TForm1Controls& controls)
{
    TWindowFields fields;
    for (const auto& [control, member] : TextFields)
        fields.*member = controls.Text(control);
    // This table mixes spin edits, whose text is parsed, with radio groups, whose item index is
    // read.
    for (const auto& [control, member] : NumberFields)
        fields.*member = IsSpinEdit(control) ? SpinEditValue(controls.Text(control)) : controls.ItemIndex(control);
    return fields;
}

std::string DefaultText(std::string_view control)
{
    const TWindowFields defaults;
    for (const auto& [name, member] : TextFields)
        if (name == control)
            return defaults.*member;
    for (const auto& [name, member] : NumberFields)
        if (name == control)
            return SpinEditText(defaults.*member);
    return {};
}

std::int32_t DefaultItemIndex(std::string_view group)
{
    const TWindowFields defaults;
    for (const auto& [name, member] : NumberFields)
        if (name == group)
            return defaults.*member;
    return 0;
}
