#pragma once

#include "settings.h"
#include "window_fields.h"

// Converts the test figure's fields in a fixed order (Edit1, Edit2, Edit5,
// Edit6, Edit9, Edit7, Edit8, Edit10, Edit11, Edit12, then the two radio
// groups) and stops at the first that is not an integer, with its
// EConvertError, which names the setting: only the first bad field in that
// order is ever reported.
TStimulusSettings ReadStimulusSettings(const TWindowFields& fields);

// Converts the comparison's fields in a fixed order (the two spin values,
// Edit5, Edit6, Edit9, Edit7, Edit8, Edit10, Edit11). The fin fields are
// converted although the comparison has no fins, so a bad fin field fails
// every comparison drawing too.
TComparisonSettings ReadComparisonSettings(const TWindowFields& fields);

// A trial's start length for the comparison: the first start length for the
// draw 0, the second for 1.
std::int32_t ReadStartLength(const TWindowFields& fields, int draw);
