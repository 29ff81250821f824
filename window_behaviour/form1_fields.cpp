#include "form1_fields.h"

#include "spin_edit_rules.h"

#include <type_traits>

TWindowFields ReadWindowFields(const TForm1Controls& controls)
{
    TWindowFields fields;
    VisitWindowFields(
        [&]<typename Value>(std::string_view control, std::string_view kind, Value TWindowFields::*member) {
            if constexpr (std::is_same_v<Value, std::string>)
                fields.*member = controls.Text(control);
            else if (kind == "spinEdit")
                fields.*member = SpinEditValue(controls.Text(control));
            else
                fields.*member = controls.ItemIndex(control);
        });
    return fields;
}

std::string DefaultText(std::string_view control)
{
    const TWindowFields defaults;
    std::string text;
    VisitWindowFields([&]<typename Value>(std::string_view name, std::string_view, Value TWindowFields::*member) {
        if (name != control)
            return;
        if constexpr (std::is_same_v<Value, std::string>)
            text = defaults.*member;
        else
            text = SpinEditText(defaults.*member);
    });
    return text;
}

std::int32_t DefaultItemIndex(std::string_view group)
{
    const TWindowFields defaults;
    std::int32_t index = 0;
    VisitWindowFields([&]<typename Value>(std::string_view name, std::string_view, Value TWindowFields::*member) {
        if constexpr (std::is_same_v<Value, std::int32_t>)
            if (name == group)
                index = defaults.*member;
    });
    return index;
}
