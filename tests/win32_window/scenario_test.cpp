// The scenarios that every front end runs (tests/scenarios), here through
// the Windows window under wine: each scenario fixes the trials' random
// draws, acts through the keyboard and the mouse, and checks what the
// window shows.

#include "form_fixture.h"

#include "drawn_images.h"
#include "image_check.h"
#include "wide_text.h"

#include "errors.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

using nlohmann::json;

// A key stroke as Press takes it: the virtual key, the modifiers held with it and the extended-key
// flag, which tells the arrow keys and the keypad's Enter from their twins with the same code.
struct TKey {
    WORD Key;
    std::vector<WORD> Modifiers;
    bool Extended = false;
};

const std::map<std::string, TKey> Keys = {
    {"Up", {VK_UP, {}, true}},       {"Down", {VK_DOWN, {}, true}}, {"Left", {VK_LEFT, {}, true}},
    {"Right", {VK_RIGHT, {}, true}}, {"Tab", {VK_TAB, {}}},         {"Shift+Tab", {VK_TAB, {VK_SHIFT}}},
    {"Space", {VK_SPACE, {}}},       {"Enter", {VK_RETURN, {}}},    {"KeypadEnter", {VK_RETURN, {}, true}},
    {"Backspace", {VK_BACK, {}}},    {"Escape", {VK_ESCAPE, {}}},   {"C", {'C', {}}},
    {"Alt+C", {'C', {VK_MENU}}},
};

// A file that does not open gives an empty array, which the test reports; text that is not JSON
// throws.
json Scenarios()
{
    std::ifstream file(std::filesystem::u8path(SCENARIOS_FILE));
    return file ? json::parse(file).at("scenarios") : json::array();
}

// The title that every box has: the program's file name before its first
// ".", lower case after its first character.
std::string ExpectedTitle()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name = std::filesystem::path(path).filename().wstring();
    // Without a "." find gives npos and the whole name stays. Test.Window.exe becomes Test, and
    // MyTests.exe becomes Mytests.
    name = name.substr(0, name.find(L'.'));
    CharLowerBuffW(name.data() + 1, static_cast<DWORD>(name.size() - 1));
    return Utf8(name);
}

// Plays one scenario at a time. Run queues the draws and opens the window with callbacks that
// count trials and collect reports; Act turns each step into input or into a call of Expect.
// Expect compares the window with the step and, unless the window has closed, starts afresh, so
// that trials, reports and images cover the time since the expectation before, or since the
// opening.
class ScenarioTest : public Win32FormTest {
protected:
    void Run(const json& scenario)
    {
        for (const json& draw : scenario.at("draws"))
            draws.push_back(draw.get<int>());
        OpenWith({
            .Draw =
                [this] {
                    // Counted before the queue is looked at, so a trial without a draw counts too;
                    // it gets 0 after the failure is noted.
                    ++trials;
                    if (draws.empty()) {
                        ADD_FAILURE() << "a trial beyond the scenario's draws";
                        return 0;
                    }
                    const int draw = draws.front();
                    draws.pop_front();
                    return draw;
                },
            .Report = [this](HWND, const TFailureReport& report) { reports.push_back(report); },
        });
        // A fatal failure in OpenWith returns only from OpenWith, so Run must stop itself before
        // it uses form.
        if (HasFatalFailure())
            return;
        // What the first "unchanged" is compared with.
        images = {*form->ShownPicture("Image1"), *form->ShownPicture("Image2")};
        int number = 0;
        for (const json& step : scenario.at("steps")) {
            SCOPED_TRACE(testing::Message() << "step " << number++ << ": " << step.dump());
            Act(step);
        }
        EXPECT_TRUE(draws.empty()) << draws.size() << " draws left over";
    }

    // The first key found decides, so a step holds one action; an expectation is a step like the
    // others.
    void Act(const json& step)
    {
        if (step.contains("focus"))
            FocusAsByTab(step.at("focus").get<std::string>());
        else if (step.contains("key"))
            PressKey(step.at("key").get<std::string>());
        else if (step.contains("type"))
            Type(Wide(step.at("type").get<std::string>()));
        else if (step.contains("paste")) {
            SetClipboardText(Wide(step.at("paste").get<std::string>()));
            Press('V', {VK_CONTROL});
        } else if (step.contains("click"))
            ClickOn(step.at("click").get<std::string>(), step.value("item", 0));
        else if (step.contains("expect"))
            Expect(step.at("expect"));
        else
            ADD_FAILURE() << "unknown step";
    }

    void FocusAsByTab(const std::string& name)
    {
        // A checked item takes the focus for its group; with a negative index the control itself
        // does.
        const int item = CheckedItem(name);
        SetFocus(item >= 0 ? form->ItemHandle(name, item) : Handle(name));
        Pump();
    }

    void PressKey(const std::string& name)
    {
        const auto key = Keys.find(name);
        // ASSERT_NE leaves PressKey before the end iterator is dereferenced; the scenario's later
        // steps still run.
        ASSERT_NE(key, Keys.end()) << "unknown key " << name;
        Press(key->second.Key, key->second.Modifiers, key->second.Extended);
    }

    // A radio group's item, a spin edit's arrow button (SpinEdit1Up), or a
    // control, clicked with the left button.
    void ClickOn(const std::string& name, int item)
    {
        for (const std::string direction : {"Up", "Down"})
            if (name.ends_with(direction)) {
                // SpinEdit1Down loses the last 4 of its 13 characters, which leaves SpinEdit1, and
                // asks for the arrow that is not Up.
                Click(form->ArrowHandle(name.substr(0, name.size() - direction.size()), direction == "Up"));
                return;
            }
        // `item` matters only where the control has a checked item.
        Click(CheckedItem(name) >= 0 ? form->ItemHandle(name, item) : Handle(name));
    }

    void Expect(const json& expected)
    {
        // Once the window has closed, the checks below have nothing to read and are left out, and
        // the counts are not reset.
        if (expected.contains("closed")) {
            EXPECT_EQ(form->Closed(), expected.at("closed").get<bool>());
            if (form->Closed())
                return;
        }
        // An absent key gives an empty object, so its loop checks nothing.
        const json texts = expected.value("texts", json::object());
        for (const auto& [name, text] : texts.items())
            EXPECT_EQ(TextOf(name), text.get<std::string>()) << name;
        const json itemIndexes = expected.value("itemIndex", json::object());
        for (const auto& [name, index] : itemIndexes.items())
            EXPECT_EQ(CheckedItem(name), index.get<int>()) << name;
        if (expected.contains("focus"))
            EXPECT_EQ(FocusName(), expected.at("focus").get<std::string>());
        if (expected.contains("selected"))
            EXPECT_EQ(SelectedText(), expected.at("selected").get<std::string>());
        if (expected.contains("trials"))
            EXPECT_EQ(trials, expected.at("trials").get<int>());
        // Reset whether or not the step names a count: two trials before one expectation and one
        // more before the next read as 2, then 1.
        trials = 0;
        // Titles are checked even when the step lists no reports.
        for (const TFailureReport& report : reports)
            EXPECT_EQ(report.Title, ExpectedTitle());
        if (expected.contains("reports")) {
            std::vector<std::string> texts;
            for (const TFailureReport& report : reports)
                texts.push_back(report.Text);
            // Compared as a whole list: number and order must match, and an empty list demands
            // that nothing was reported.
            EXPECT_EQ(texts, expected.at("reports").get<std::vector<std::string>>());
        }
        reports.clear();
        // Must come before images is replaced, since "unchanged" means equal to the pictures at
        // the expectation before.
        ExpectImages(expected.value("images", json::object()));
        images = {*form->ShownPicture("Image1"), *form->ShownPicture("Image2")};
    }

    void ExpectImages(const json& expected)
    {
        // "drawn" is computed from what Fields gives at this moment, not from what an earlier
        // trial read.
        const TWindowFields fields = Fields();
        const char* names[] = {"Image1", "Image2"};
        for (std::size_t image = 0; image < 2; ++image) {
            if (!expected.contains(names[image]))
                continue;
            const std::string kind = expected.at(names[image]).get<std::string>();
            SCOPED_TRACE(testing::Message() << names[image] << " " << kind);
            const StimulusImage& shown = *form->ShownPicture(names[image]);
            if (kind == "white")
                EXPECT_TRUE(ImageIs(shown, WhiteImage()));
            else if (kind == "unchanged")
                EXPECT_TRUE(ImageIs(shown, images[image]));
            else if (kind == "drawn")
                EXPECT_TRUE(ImageIs(shown, DrawnOrWhite(image == 0 ? TestFigureOf : ComparisonOf, fields)));
            else
                ADD_FAILURE() << "unknown image expectation";
        }
    }

    // What the engine draws, white when a field it reads does not convert.
    static StimulusImage DrawnOrWhite(StimulusImage (*drawing)(const TWindowFields&), const TWindowFields& fields)
    {
        try {
            return drawing(fields);
        } catch (const EConvertError&) {
            // Only a failed conversion means white; any other exception passes on to the caller.
            return WhiteImage();
        }
    }

    // Draws still to come, taken from the front; a scenario must use them up.
    std::deque<int> draws;
    // Image1 at 0 and Image2 at 1, the order of the names in ExpectImages.
    std::vector<StimulusImage> images;
};

TEST_F(ScenarioTest, EveryScenarioOfTheTable)
{
    const json scenarios = Scenarios();
    ASSERT_FALSE(scenarios.empty()) << "no scenarios in " << SCENARIOS_FILE;
    for (const json& scenario : scenarios) {
        SCOPED_TRACE(scenario.at("name").get<std::string>());
        // The scenarios share one fixture object, so what one left behind, such as unused draws,
        // would reach the next.
        trials = 0;
        reports.clear();
        draws.clear();
        Run(scenario);
    }
}

} // namespace
