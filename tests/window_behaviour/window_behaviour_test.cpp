// What both windows share of the window's behaviour, without a window:
// the spin edit's typing and stepping, the arrow buttons' schedule, the
// error box's title. Run on every target, Windows' included.

#include "failure_report.h"
#include "spin_edit_rules.h"
#include "spin_repeat.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

TEST(SpinEditRules, TakeDigitsSignsTheSeparatorAndControlsButEnter)
{
    struct TCase {
        char32_t Character;
        bool Taken;
    };
    const TCase cases[] = {
        {U'0', true},    {U'9', true},     {U'+', true},    {U'-', true},       {U',', true}, // the separator given
        {U'.', false},   {U'a', false},    {U' ', false},   {U'\uFF11', false},               // a full-width 1
        {U'\b', true},   {U'\x16', true},  {U'\x7F', true}, {U'\r', false},     {U'\n', false},
        {U'\x85', true}, {U'\xA0', false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(IsTypedIntoSpinEdit(c.Character, U","), c.Taken) << static_cast<unsigned>(c.Character);
    EXPECT_TRUE(IsTypedIntoSpinEdit(U'.', U"."));
}

TEST(SpinEditRules, StepFromTheValueAndWrapAtThe32BitEnds)
{
    struct TCase {
        const char* Text;
        int Increment;
        const char* Stepped;
    };
    const TCase cases[] = {
        {"150", 1, "151"},
        {"0", -1, "-1"},
        {"2147483647", 1, "-2147483648"},
        {"-2147483648", -1, "2147483647"},
        {"abc", 1, "1"},
        {"", -1, "-1"},
        {"150.5", 1, "1"},
        {"2147483648", 1, "1"}, // out of range: 0
        {"$7FFFFFFF", 1, "-2147483648"},
        {" 12", 1, "13"}, // hexadecimal, a leading space
        {"+007", 1, "8"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(SteppedText(c.Text, c.Increment), c.Stepped) << "'" << c.Text << "' " << c.Increment;
    EXPECT_EQ(SpinEditValue("12 "), 0);
    EXPECT_EQ(SpinEditText(-5), "-5");
}

// Held from 0 ms and let go over the button between 1000 and 1100 ms, the
// button steps at 400, 500 ... 1000 ms and once on the release: 8 steps,
// also when a timer comes late, as the next is due by the press's clock.
TEST(SpinRepeat, StepsAt400MsThenEvery100MsCountedFromThePress)
{
    TSpinRepeat schedule;
    schedule.Press();
    EXPECT_EQ(schedule.DelayToNext(0), 400);
    int steps = 0;
    // Each timer fires `lateness` ms after it is due.
    for (const int lateness : {3, 40, 0, 95, 1, 2, 10}) {
        const std::int64_t due = 400 + 100 * steps;
        schedule.Repeated();
        ++steps;
        EXPECT_EQ(schedule.DelayToNext(due + lateness), 100 - lateness) << "after step " << steps;
    }
    const std::int64_t release = 1050;
    EXPECT_GT(schedule.DelayToNext(release), 0) << "a step still due before the release";
    EXPECT_EQ(steps + 1, 8);
    // A timer later than a whole interval is due at once.
    schedule.Press();
    EXPECT_EQ(schedule.DelayToNext(450), 0);
}

std::string AsciiLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

TEST(ErrorBoxTitle, IsTheProgramFilesNameBeforeItsFirstDotLowerCaseAfterItsFirstCharacter)
{
    EXPECT_EQ(ProgramTitle("/opt/EXPERIMENT.EXE", AsciiLower), "Experiment");
    EXPECT_EQ(ProgramTitle("mueller-lyer", AsciiLower), "mueller-lyer");
    EXPECT_EQ(ProgramTitle("/x/a.b.c", AsciiLower), "a");
    EXPECT_EQ(ProgramTitle("/x/.hidden", AsciiLower), "");
    // The first character is kept whole, however many bytes it takes.
    EXPECT_EQ(ProgramTitle(std::u8string(u8"/x/ÉTUDE.exe"), AsciiLower), "\xC3\x89tude");
#ifdef _WIN32
    // Windows' folders end at a backslash too.
    EXPECT_EQ(ProgramTitle(L"C:\\Program Files\\Mueller-Lyer\\MUELLER-LYER.EXE", AsciiLower), "Mueller-lyer");
#endif
}

} // namespace
