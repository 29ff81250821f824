// Reading the settings from the window's fields, and what they derive.
#include "case_names.h"
#include "derived_values.h"
#include "errors.h"
#include "read_settings.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <tuple>

namespace {

TEST(ReadStimulusSettings, DefaultsGiveTheWindowsSettings)
{
    // Designated initialisers follow the order in which the struct declares its members, which is
    // not the order of conversion tested below: FinBrightness comes after both thicknesses here,
    // yet its text is converted before either of them.
    const TStimulusSettings expected{
        .MainLineLength = 150,
        .MainLineWidth = 1,
        .FrameBrightness = 0,
        .FillBrightness = 255,
        .FrameThickness = 1,
        .FinThickness = 1,
        .FinBrightness = 0,
        .FinLength = 50,
        .FinAngle = 30,
        .PairGap = 150,
        .FigureKind = fkInwardOnly,
        .FinPlacement = fpTopAndBottom,
    };
    EXPECT_EQ(ReadStimulusSettings(TWindowFields{}), expected);
}

TEST(ReadComparisonSettings, DefaultsGiveTheSpinValuesAndSharedFields)
{
    // The two comparison sizes are set as numbers, so only the shared fields depend on default
    // text.
    TWindowFields fields;
    fields.ComparisonLength() = 250;
    fields.ComparisonHeight() = 5;
    const TComparisonSettings expected{
        .ComparisonLength = 250,
        .ComparisonHeight = 5,
        .FrameBrightness = 0,
        .FillBrightness = 255,
        .FrameThickness = 1,
    };
    EXPECT_EQ(ReadComparisonSettings(fields), expected);
}

// Fields in the order each read converts them; breaking every field shows
// that only the first in that order is reported, named by its setting.
struct Field {
    // A pointer to the accessor rather than to a string, so that one table of fields can be
    // applied to whichever TWindowFields object is under test.
    std::string& (TWindowFields::*text)();
    const char* setting;
};

// Returns the first conversion failure, prefixed with the setting it blames, or a fixed text that
// cannot be mistaken for one. Only EConvertError is caught; another exception would leave this
// function and fail the test through gtest.
std::string FirstFailure(const TWindowFields& fields, auto read)
{
    try {
        read(fields);
    } catch (const EConvertError& error) {
        return error.Setting() + ": " + error.what();
    }
    return "(no failure)";
}

void ExpectFailuresInOrder(std::span<const Field> order, TWindowFields fields, auto read)
{
    // Each field gets its own bad text, bad0, bad1 and so on, so a message shows which field was
    // converted as well as which setting was blamed.
    for (std::size_t i = 0; i < order.size(); ++i)
        (fields.*order[i].text)() = "bad" + std::to_string(i);
    for (std::size_t i = 0; i < order.size(); ++i) {
        // For ReadStimulusSettings, pass 0 expects MainLineLength with 'bad0'; that field then
        // becomes "1", so pass 1 must report MainLineWidth with 'bad1'. A field converted too
        // early would be reported out of turn.
        EXPECT_EQ(FirstFailure(fields, read),
                  order[i].setting + (": 'bad" + std::to_string(i) + "' は整数ではありません"));
        (fields.*order[i].text)() = "1"; // mended: the next one is reported
    }
    // Every listed field is mended by now, so bad text that the caller left in another field would
    // surface here if the reader converted it.
    EXPECT_EQ(FirstFailure(fields, read), "(no failure)");
}

TEST(ReadStimulusSettings, ConvertsInItsFixedOrderAndStopsAtTheFirstBadField)
{
    const Field order[] = {
        {&TWindowFields::MainLineLength, "MainLineLength"}, {&TWindowFields::MainLineWidth, "MainLineWidth"},
        {&TWindowFields::FrameBrightness, "FrameBrightness"}, {&TWindowFields::FillBrightness, "FillBrightness"},
        {&TWindowFields::FinBrightness, "FinBrightness"},     {&TWindowFields::FrameThickness, "FrameThickness"},
        {&TWindowFields::FinThickness, "FinThickness"},       {&TWindowFields::FinLength, "FinLength"},
        {&TWindowFields::FinAngle, "FinAngle"},               {&TWindowFields::PairGap, "PairGap"},
    };
    ExpectFailuresInOrder(order, TWindowFields{}, ReadStimulusSettings);
}

TEST(ReadComparisonSettings, ConvertsTheSharedAndFinFieldsInItsFixedOrder)
{
    // The fin fields are listed although the comparison settings expected above hold no fin
    // values: they are converted all the same, so bad fin text fails this read too.
    const Field order[] = {
        {&TWindowFields::FrameBrightness, "FrameBrightness"}, {&TWindowFields::FillBrightness, "FillBrightness"},
        {&TWindowFields::FinBrightness, "FinBrightness"},     {&TWindowFields::FrameThickness, "FrameThickness"},
        {&TWindowFields::FinThickness, "FinThickness"},       {&TWindowFields::FinLength, "FinLength"},
        {&TWindowFields::FinAngle, "FinAngle"},
    };
    TWindowFields fields;
    // The fields only the test figure reads never fail the comparison.
    fields.MainLineLength() = fields.MainLineWidth() = fields.SavePath() = fields.FirstStartLength() =
        fields.PairGap() = fields.SecondStartLength() = "letters";
    ExpectFailuresInOrder(order, fields, ReadComparisonSettings);
}

TEST(ReadStartLength, TakesTheDrawnFieldAndNamesItWhenItFails)
{
    TWindowFields fields;
    EXPECT_EQ(ReadStartLength(fields, 0), 50);
    EXPECT_EQ(ReadStartLength(fields, 1), 250);
    // Both fields are bad at once, so blaming the second for index 1 shows that the first was not
    // converted on the way.
    fields.FirstStartLength() = "a";
    fields.SecondStartLength() = "b";
    EXPECT_EQ(FirstFailure(fields, [](const TWindowFields& f) { return ReadStartLength(f, 0); }),
              "FirstStartLength: 'a' は整数ではありません");
    EXPECT_EQ(FirstFailure(fields, [](const TWindowFields& f) { return ReadStartLength(f, 1); }),
              "SecondStartLength: 'b' は整数ではありません");
}

TEST(DeriveValues, DefaultsPlaceTheLineOnRow199FromColumn124To273)
{
    // The values fit a centre at 200. The horizontal span is the length plus 1, 151; its half,
    // 75.5, rounds to the even 76; left is 200 - 76 = 124 and right is 124 + 150 - 1 = 273. Rows
    // follow from the width in the same way: span 2, half 1, top and bottom 199.
    const TDerivedValues d = DeriveValues(ReadStimulusSettings(TWindowFields{}));
    EXPECT_EQ(d.SpanX, 151);
    EXPECT_EQ(d.SpanY, 2);
    EXPECT_EQ(d.MainLeft, 124);
    EXPECT_EQ(d.MainTop, 199);
    EXPECT_EQ(d.MainRight, 273);
    EXPECT_EQ(d.MainBottom, 199);
    EXPECT_TRUE(d.LineMode);
    EXPECT_TRUE(d.FinsShown);
    EXPECT_TRUE(d.FrameShown);
    EXPECT_EQ(d.FrameColor, clBlack);
    EXPECT_EQ(d.FillColor, clWhite);
    EXPECT_EQ(d.FinColor, clBlack);
    EXPECT_EQ(d.PairOffset, 75);
}

struct Columns {
    std::int32_t length, left, right;
};

class MainLineColumns : public ::testing::TestWithParam<Columns> {};

TEST_P(MainLineColumns, HalvesRoundToEven)
{
    const TMainLinePlacement p = PlaceMainLine(GetParam().length, 1);
    EXPECT_EQ(p.MainLeft, GetParam().left);
    EXPECT_EQ(p.MainRight, GetParam().right);
}

// The run from 148 to 154 meets ties that round each way: 148 has the half-span 74.5, which goes
// down to 74 and left 126, while 150 has 75.5, which goes up to 76 and left 124. Length 0 puts
// right one below left, an empty range, because both ends are inclusive.
INSTANTIATE_TEST_SUITE_P(Lengths, MainLineColumns,
                         ::testing::Values(Columns{148, 126, 273}, Columns{149, 125, 273}, Columns{150, 124, 273},
                                           Columns{151, 124, 274}, Columns{152, 124, 275}, Columns{153, 123, 275},
                                           Columns{154, 122, 275}, Columns{50, 174, 223}, Columns{250, 74, 323},
                                           Columns{0, 200, 199}),
                         [](const auto& info) { return "Length" + CaseNumber(info.param.length); });

struct Rows {
    std::int32_t width, top, bottom;
    bool lineMode;
};

class MainLineRows : public ::testing::TestWithParam<Rows> {};

TEST_P(MainLineRows, HalvesRoundToEven)
{
    const TMainLinePlacement p = PlaceMainLine(150, GetParam().width);
    EXPECT_EQ(p.MainTop, GetParam().top);
    EXPECT_EQ(p.MainBottom, GetParam().bottom);
    EXPECT_EQ(p.LineMode, GetParam().lineMode);
}

// Line mode starts at width 1 and includes zero and the negative widths. Width -7 has span -6 and
// half -3, so top is 203 and bottom 203 - 7 - 1 = 195. Test names in gtest may hold only letters,
// digits and underscores, so a minus sign cannot go into one as it stands.
INSTANTIATE_TEST_SUITE_P(Widths, MainLineRows,
                         ::testing::Values(Rows{0, 200, 199, true}, Rows{1, 199, 199, true}, Rows{2, 198, 199, false},
                                           Rows{3, 198, 200, false}, Rows{4, 198, 201, false},
                                           Rows{5, 197, 201, false}, Rows{10, 194, 203, false},
                                           Rows{-1, 200, 198, true}, Rows{-7, 203, 195, true}),
                         [](const auto& info) { return "Width" + CaseNumber(info.param.width); });

TEST(DeriveValues, ShownFlagsFollowTheThicknesses)
{
    TStimulusSettings s = ReadStimulusSettings(TWindowFields{});
    // The two middle rows give the flags opposite values, so a flag taken from the wrong thickness
    // would fail. Zero and negative thicknesses both hide.
    for (const auto& [fin, frame, finsShown, frameShown] :
         {std::tuple{0, 0, false, false}, std::tuple{-3, 1, false, true}, std::tuple{1, -1, true, false},
          std::tuple{20, 20, true, true}}) {
        s.FinThickness = fin;
        s.FrameThickness = frame;
        EXPECT_EQ(DeriveValues(s).FinsShown, finsShown) << fin;
        EXPECT_EQ(DeriveValues(s).FrameShown, frameShown) << frame;
    }
}

TEST(DeriveValues, PairOffsetIsHalfTheGapRoundedToEven)
{
    TStimulusSettings s = ReadStimulusSettings(TWindowFields{});
    // Ties go to the even neighbour on both sides of zero: 149 gives 74.5 and so 74, 151 gives
    // 75.5 and so 76, and -3 gives -1.5 and so -2. Truncating integer division would turn 151 into
    // 75.
    for (const auto& [gap, offset] : {std::pair{149, 74}, std::pair{150, 75}, std::pair{151, 76}, std::pair{0, 0},
                                      std::pair{1, 0}, std::pair{3, 2}, std::pair{-3, -2}, std::pair{400, 200}}) {
        s.PairGap = gap;
        EXPECT_EQ(DeriveValues(s).PairOffset, offset) << gap;
    }
}

TEST(DeriveValues, ArithmeticWrapsAt32Bits)
{
    // 2147483647 + 1 wraps to -2147483648, whose half is -1073741824.
    const TMainLinePlacement p = PlaceMainLine(2147483647, 2147483647);
    // Written as a difference because 2147483648 does not fit a 32-bit int, so negating that
    // literal would give a wider type.
    EXPECT_EQ(p.SpanX, -2147483647 - 1);
    EXPECT_EQ(p.MainLeft, 200 + 1073741824);
    // Right is left + length - 1: 1073742024 + 2147483646 = 3221225670, which wraps by 2^32 to
    // this value.
    EXPECT_EQ(p.MainRight, -1073741626);
    // Line mode holds although the width is huge, so it follows from the wrapped values and not
    // from comparing the width itself with 1.
    EXPECT_TRUE(p.LineMode);
}

TEST(GreyToColor, RepeatsTheGreyInEachByteWithoutClamping)
{
    EXPECT_EQ(GreyToColor(0), clBlack);
    EXPECT_EQ(GreyToColor(255), clWhite);
    EXPECT_EQ(GreyToColor(128), 0x808080);
    // The results equal the grey times 0x010101, so a grey outside 0 to 255 spills into the
    // neighbouring bytes; -1 gives -0x010101, which is -65793.
    EXPECT_EQ(GreyToColor(256), 0x01010100);
    EXPECT_EQ(GreyToColor(-1), -65793);
    // TRgb lists the lowest byte first and the fourth byte is dropped: 0x01010100 splits into 00,
    // 01, 01.
    EXPECT_EQ(ColorToRgb(GreyToColor(256)), (TRgb{0x00, 0x01, 0x01}));
}

} // namespace
