#include "form1_fields.h"

#include "spin_edit_rules.h"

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
