#include "render_job.h"

#include "form1_description.h"
#include "text_to_integer.h"
#include "version.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <span>
#include <string_view>
#include <vector>

namespace {

// "a, b or c".
std::string ListOf(std::span<const std::string_view> values)
{
    std::string list;
    for (std::size_t index = 0; index < values.size(); ++index)
        list += (index == 0 ? "" : index + 1 == values.size() ? " or " : ", ") + std::string(values[index]);
    return list;
}

std::int32_t ChoiceIndex(const std::string& option, const std::string& value, std::span<const std::string_view> choices)
{
    const auto found = std::find(choices.begin(), choices.end(), value);
    if (found != choices.end())
        return static_cast<std::int32_t>(found - choices.begin());
    std::string list;
    for (const std::string_view choice : choices)
        list += (list.empty() ? "" : ", ") + std::string(choice);
    throw EUsageError(option + " must be one of " + list + ", not '" + value + "'");
}

std::int32_t IntegerValue(const std::string& option, const std::string& value)
{
    const auto integer = TryTextToInteger(value);
    if (!integer)
        throw EUsageError(option + " must be a 32-bit integer, not '" + value + "'");
    return *integer;
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix)
{
    // `suffix` is lower case.
    return text.size() >= suffix.size() &&
           std::equal(text.end() - static_cast<std::ptrdiff_t>(suffix.size()), text.end(), suffix.begin(),
                      [](char t, char s) { return t == s || (s >= 'a' && s <= 'z' && t == s - 'a' + 'A'); });
}

} // namespace

TRenderJob ParseRenderArguments(const std::vector<std::string>& arguments)
{
    TRenderJob job;
    CLI::App app("Draws a Müller-Lyer stimulus exactly as the experiment window does and writes it as a 24-bit "
                 "BMP (OUTPUT ending in .bmp) or a lossless PNG (.png).",
                 "mueller-lyer-render");
    app.set_version_flag("--version", std::string("mueller-lyer-render ") + ProgramVersion);
    // An option given twice takes its last value, as a script that appends
    // to a command line expects.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // The settings with an option, as the window's description gives them:
    // a field takes its text as the window's field would hold it; a choice
    // of items takes one of its values; a spin edit, an integer.
    struct TChoiceOption {
        const TSettingDescription* Setting;
        std::string Text;
    };
    // CLI11 keeps a reference to each text: a deque leaves them in place.
    std::deque<TChoiceOption> choices;
    for (const TSettingDescription& setting : Form1Description().Settings) {
        if (setting.Option.empty())
            continue;
        const std::string option(setting.Option);
        const std::string help(setting.Help);
        if (std::string* text = job.Fields.Text(setting.Control)) {
            app.add_option(option, *text, help + " (default " + *text + ")")->type_name("TEXT");
        } else if (!setting.Values.empty()) {
            choices.push_back({&setting, std::string(setting.Values[setting.DefaultValue])});
            app.add_option(option, choices.back().Text,
                           help + ": " + ListOf(setting.Values) + " (default " + choices.back().Text + ")");
        } else {
            choices.push_back({&setting, std::to_string(setting.DefaultValue)});
            app.add_option(option, choices.back().Text, help + " (default " + choices.back().Text + ")")
                ->type_name("N");
        }
    }
    std::string image = "test";
    app.add_option("--image", image, "which drawing: test or comparison (default test)");
    std::vector<std::string> outputs;
    app.add_option("OUTPUT", outputs, "the file to write, ending in .bmp or .png")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);

    // CLI11 takes the arguments last first, without the program's name.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    if (!reversed.empty())
        reversed.pop_back();
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        job.InfoOnly = true;
        job.InfoText = app.help();
        return job;
    } catch (const CLI::CallForVersion& version) {
        job.InfoOnly = true;
        job.InfoText = std::string(version.what()) + "\n";
        return job;
    } catch (const CLI::ParseError& error) {
        throw EUsageError(error.what());
    }

    if (outputs.size() != 1)
        throw EUsageError(outputs.empty() ? "no OUTPUT file given" : "only one OUTPUT file may be given");
    job.Output = outputs.front();
    job.Png = EndsWithNoCase(job.Output, ".png");
    if (!job.Png && !EndsWithNoCase(job.Output, ".bmp"))
        throw EUsageError("OUTPUT must end in .bmp or .png: '" + job.Output + "'");

    for (const TChoiceOption& choice : choices) {
        const std::string option(choice.Setting->Option);
        *job.Fields.Choice(choice.Setting->Control) = choice.Setting->Values.empty()
                                                          ? IntegerValue(option, choice.Text)
                                                          : ChoiceIndex(option, choice.Text, choice.Setting->Values);
    }
    if (image != "test" && image != "comparison")
        throw EUsageError("--image must be test or comparison, not '" + image + "'");
    job.Comparison = image == "comparison";
    return job;
}
