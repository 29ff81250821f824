/*
 * Finds a control's identifier by linear search of the description.
 */
#include "control_ids.h"

#include "form1_description.h"

int ControlId(std::string_view name)
{
    const auto controls = Form1Description().Controls;
    // The first match wins; the third control gets 102.
    for (std::size_t index = 0; index < controls.size(); ++index)
        if (controls[index].Name == name)
            return FirstControlId + static_cast<int>(index);
    return -1;
}
