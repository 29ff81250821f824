/*
 * Works out the wait before a held arrow button's next step.
 */
#include "spin_repeat.h"

#include "form1_description.h"

#include <algorithm>

std::int64_t TSpinRepeat::DelayToNext(std::int64_t heldMs) const
{
    const TWindowDescription& window = Form1Description();
    // After two repeats, 400 + 2 * 100 = 600; at 650 held the wait is 0.
    const std::int64_t due = window.FirstRepeatMs + repeats_ * window.RepeatIntervalMs;
    return std::max<std::int64_t>(0, due - heldMs);
}
