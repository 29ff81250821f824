#pragma once

#include "settings.h"
#include "window_fields.h"

// Converts the test figure's fields in a fixed order (Edit1, Edit2, Edit5,
// Edit6, Edit9, Edit7, Edit8, Edit10, Edit11, Edit12, then the two radio
// groups) and stops at the first that is not an integer, with its
// EConvertError: only the first bad field in that order is ever reported.
TStimulusSettings ReadStimulusSettings(const TWindowFields& fields);

// Converts the comparison's fields in a fixed order (the two spin values,
// Edit5, Edit6, Edit9, Edit7, Edit8, Edit10, Edit11). The fin fields are
// converted although the comparison has no fins, so a bad fin field fails
// every comparison drawing too.
TComparisonSettings ReadComparisonSettings(const TWindowFields& fields);
