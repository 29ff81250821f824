#include "render_job.h"

#include "setting_names.h"
#include "text_to_integer.h"
#include "version.h"

#include <CLI/CLI.hpp>

#include <array>
#include <cstdint>
#include <iterator>
#include <span>

namespace {

std::int32_t IntegerValue(const std::string& option, const std::string& value)
{
    const auto integer = TryTextToInteger(value);
    if (!integer)
        throw EUsageError(option + " must be a 32-bit integer, not '" + value + "'");
    return *integer;
}

// CLI11 reads "--NAME=" with nothing after "=" as "--NAME" alone and takes
// the next argument as its value. A script's "--fin-angle=$ANGLE" with ANGLE
// unset means the empty text, converted as the window's empty field would
// be; so each value written with "=" is passed on as an argument of its own,
// where an empty one stays empty. An option's value is passed on as it is,
// even when it looks like an option, and so is everything after "--".
std::vector<std::string> ValuesApart(const CLI::App& app, std::span<const std::string> arguments)
{
    std::vector<std::string> apart;
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        if (*argument == "--") {
            apart.insert(apart.end(), argument, arguments.end());
            break;
        }
        const std::size_t equals = argument->find('=');
        const std::string name = argument->substr(0, equals);
        const CLI::Option* option = name.starts_with("--") ? app.get_option_no_throw(name) : nullptr;
        if (option == nullptr || option->get_items_expected_max() == 0) {
            apart.push_back(*argument);
            continue;
        }
        apart.push_back(name);
        if (equals != std::string::npos)
            apart.push_back(argument->substr(equals + 1));
        else if (std::next(argument) != arguments.end())
            apart.push_back(*++argument);
    }
    return apart;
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
    for (const TFieldSetting& setting : FieldSettings)
        app.add_option("--" + std::string(setting.Name), (job.Fields.*setting.Field)(),
                       std::string(setting.Description) + " (default " + (job.Fields.*setting.Field)() + ")")
            ->type_name("TEXT");
    // A choice is taken as its word and a spin edit's value as its text;
    // both are converted once the command line is read.
    std::array<std::string, std::size(ChoiceSettings)> choices;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const TChoiceSetting& setting = ChoiceSettings[i];
        choices[i] = setting.Words[static_cast<std::size_t>((job.Fields.*setting.Field)())];
        app.add_option("--" + std::string(setting.Name), choices[i],
                       std::string(setting.Description) + ": " + WordList(setting.Words) + " (default " + choices[i] +
                           ")");
    }
    std::array<std::string, std::size(ValueSettings)> values;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const TValueSetting& setting = ValueSettings[i];
        values[i] = std::to_string((job.Fields.*setting.Field)());
        app.add_option("--" + std::string(setting.Name), values[i],
                       std::string(setting.Description) + " (default " + values[i] + ")")
            ->type_name("N");
    }
    std::string image = "test";
    app.add_option("--image", image, "which drawing: test or comparison (default test)");
    std::vector<std::string> outputs;
    app.add_option("OUTPUT", outputs, "the file to write, ending in .bmp or .png")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);

    // "/data/out.bmp" names a file on every system, Windows included, where
    // CLI11 would otherwise read it as the option "/data".
    app.allow_windows_style_options(false);

    // CLI11 takes the arguments last first, without the program's name.
    const std::vector<std::string> apart = ValuesApart(app, std::span(arguments).subspan(arguments.empty() ? 0 : 1));
    std::vector<std::string> reversed(apart.rbegin(), apart.rend());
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
    const auto format = FormatOfName(job.Output);
    if (!format)
        throw EUsageError("OUTPUT must end in .bmp or .png: '" + job.Output + "'");
    job.Format = *format;

    for (std::size_t i = 0; i < choices.size(); ++i)
        (job.Fields.*ChoiceSettings[i].Field)() =
            ChoiceIndex<EUsageError>("--" + std::string(ChoiceSettings[i].Name), choices[i], ChoiceSettings[i].Words);
    for (std::size_t i = 0; i < values.size(); ++i)
        (job.Fields.*ValueSettings[i].Field)() = IntegerValue("--" + std::string(ValueSettings[i].Name), values[i]);
    if (image != "test" && image != "comparison")
        throw EUsageError("--image must be test or comparison, not '" + image + "'");
    job.Comparison = image == "comparison";
    return job;
}
