// The strict text-to-integer conversion of the fields, and the error box's
// "." rule.
#include "case_names.h"
#include "errors.h"
#include "text_to_integer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row of the accepted table: the field text as typed and the number it must read as.
struct Accepted {
    std::string text;
    // Signed 32 bits. Hexadecimal digits give the bit pattern, so $80000000 reads as the lowest
    // value and $FFFFFFFF as -1, while the same magnitudes in decimal are out of range: 2147483648
    // is in the rejected table.
    std::int32_t value;
};

class TextToIntegerAccepts : public ::testing::TestWithParam<Accepted> {};

// A refused text throws out of the call, which fails that case as surely as a wrong value does.
TEST_P(TextToIntegerAccepts, ReadsTheValue)
{
    EXPECT_EQ(TextToInteger(GetParam().text), GetParam().value);
}

// Laid out by hand: grouped by what they show.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, TextToIntegerAccepts,
                         ::testing::Values(Accepted{"150", 150}, Accepted{" 150", 150}, Accepted{"   7", 7},
                                           Accepted{"+150", 150}, Accepted{"-150", -150}, Accepted{"007", 7},
                                           Accepted{"-0", 0}, Accepted{"0", 0},
                                           Accepted{"00000000000000000000042", 42},
                                           Accepted{"2147483647", 2147483647},
                                           Accepted{"-2147483648", -2147483647 - 1}, Accepted{"$96", 150},
                                           Accepted{"x96", 150}, Accepted{"X96", 150}, Accepted{"0x96", 150},
                                           Accepted{"0X96", 150}, Accepted{"$ff", 255}, Accepted{"$Ab", 171},
                                           Accepted{" $10", 16}, Accepted{"$7FFFFFFF", 2147483647},
                                           Accepted{"$80000000", -2147483647 - 1}, Accepted{"$FFFFFFFF", -1},
                                           Accepted{"$00000000FFFFFFFF", -1}),
                         [](const auto& info) { return CaseText(info.param.text); });
// clang-format on

class TextToIntegerRejects : public ::testing::TestWithParam<std::string> {};

// Checks both entry points on each text: the one that returns an empty optional and the one that
// throws.
TEST_P(TextToIntegerRejects, FailsQuotingTheTextAsGiven)
{
    const std::string text = GetParam();
    EXPECT_FALSE(TryTextToInteger(text).has_value());
    try {
        TextToInteger(text);
        // Reached only if the call above returned. FAIL records the failure and leaves the test;
        // it throws nothing that the catch below could take for the expected error.
        FAIL() << "accepted '" << text << "'";
    } catch (const EConvertError& error) {
        // The quoted text is the untrimmed input: "150 " keeps its trailing space, and an empty
        // field gives two adjacent quotes.
        EXPECT_EQ(std::string(error.what()), "'" + text + "' は整数ではありません");
    }
}

// Laid out by hand: grouped by what they show.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, TextToIntegerRejects,
                         ::testing::Values("", " ", "   ", "150 ", "\t150", "\xE3\x80\x80" "150", // full-width space
                                           "\xEF\xBC\x91\xEF\xBC\x95\xEF\xBC\x90",              // full-width 150
                                           "1.5", "150.5", "1,5", "1e3", "-", "+", "--1", "+-1", "- 150",
                                           "-$96", "+$96", "-0x10", "$", "x", "0x", "0X", "$-1", "$1G", "0x 1",
                                           "2147483648", "-2147483649", "99999999999", "$100000000", "abc",
                                           "12abc", "0b101", "1 2"),
                         [](const auto& info) { return CaseText(info.param); });
// clang-format on

TEST(TextToIntegerRejects, KeepsAWholeTextHoldingANul)
{
    // Only a paste brings a NUL into a field; the message still quotes it all.
    const std::string text("12\0" "3", 4);
    try {
        TextToInteger(text);
        FAIL() << "accepted a text holding a NUL";
    } catch (const EConvertError& error) {
        // Read through FailureMessage, since a string built from the plain what() pointer would
        // stop at the NUL and lose the 3 and the rest of the sentence.
        EXPECT_EQ(FailureMessage(error), "'" + text + "' は整数ではありません");
    }
}

// The rule compares the last character with '.', 0x2E, by code: a higher one gets a period, an
// equal or lower one does not.
TEST(ReportText, AppendsAPeriodUnlessTheMessageEndsAtOrBelowIt)
{
    // In UTF-8 the last byte here is 0x93, which is above '.' only when taken as unsigned; as a
    // signed char it would be negative and the period would be left off.
    EXPECT_EQ(ReportText("'' は整数ではありません"), "'' は整数ではありません.");
    EXPECT_EQ(ReportText("ends in ascii z"), "ends in ascii z.");
    EXPECT_EQ(ReportText("ends in a digit 7"), "ends in a digit 7.");
    EXPECT_EQ(ReportText("already."), "already.");
    EXPECT_EQ(ReportText("a space "), "a space ");
    EXPECT_EQ(ReportText("bang!"), "bang!");
    EXPECT_EQ(ReportText("(paren)"), "(paren)");
    EXPECT_EQ(ReportText("comma,"), "comma,");
    EXPECT_EQ(ReportText("hyphen-"), "hyphen-");
    // The slash, 0x2F, is the first code above the period, so it marks the upper side of the
    // boundary.
    EXPECT_EQ(ReportText("slash/"), "slash/.");
    // With no last character to compare, an empty message stays empty.
    EXPECT_EQ(ReportText(""), "");
}

} // namespace
