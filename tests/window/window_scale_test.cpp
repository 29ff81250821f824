#include "form1_layout.h"
#include "window_scale.h"

#include <gtest/gtest.h>

// The window's scale: whole, at most the screen's own, the largest at which
// the window and its frame fit, never below 1.
TEST(WindowScaleTest, IsTheLargestWholeScaleThatFits)
{
    const QSize outer = DesignClientSize().grownBy(FrameAllowance);
    struct Case {
        double screenScale;
        QSize available;
        int scale;
    };
    const Case cases[] = {
        {1, {1920, 1080}, 1},
        {1.25, {1920, 1080}, 1},
        {1.5, {1920, 1080}, 1},          // a 150 % laptop: 2 would not fit
        {2, {3840, 2160}, 2},            // 200 % on a 4K screen
        {2, {1920, 1080}, 1},            // a small screen at a big scale
        {3, {3840, 2160}, 2},            // 3 is too tall, 2 fits
        {4, {7680, 4320}, 4},            // room for 7, but no more than asked
        {2, outer * 2, 2},               // exactly fits
        {2, outer * 2 - QSize(1, 0), 1}, // one column short
        {2, outer * 2 - QSize(0, 1), 1}, // one row short
        {1, {800, 600}, 1},              // too small even at 1: never below
        {0.5, {1920, 1080}, 1},
        {0, {0, 0}, 1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << row.screenScale << " on " << row.available.width() << " x "
                                        << row.available.height());
        EXPECT_EQ(WindowScale(row.screenScale, row.available, outer), row.scale);
    }
}
