#pragma once

#include "form1_controls.h"
#include "form1_description.h"

#include <string>
#include <string_view>

// What assistive technology hears of the window, from its description
// (window_description/form1.json), whatever toolkit shows it.

// The control of that name; null when the description has none.
const TControlDescription* FindDescribed(std::string_view name);
// The same, where a missing control is a fault of the build
// (std::logic_error).
const TControlDescription& Described(std::string_view name);

// A field's or image's name: its caption, then its number where one caption
// names several fields ("比較刺激の横の長の初期値 2"), then its unit ("矢羽の長さ
// pixels"). Empty for a control that no caption names.
std::string AccessibleName(const TControlDescription& control);

// What the control's hint says of its use ("矢印↑↓キーで調整"); empty when it
// has none.
std::string AccessibleHint(const TControlDescription& control);

// The name of the field that holds `setting` ("FinAngle"); empty when no
// field holds it.
std::string NameOfSettingField(std::string_view setting);

// An image's description: its heading, then each choice or field that its
// figure depends on as the window captions it, with the value it now holds;
// "（描けません）" after a drawing that failed.
std::string ImageDescription(const TForm1Controls& controls, std::string_view image, bool drawn);
