#include "render_job.h"

#include "setting_names.h"
#include "text_to_integer.h"
#include "version.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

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
    for (const TFieldSetting& setting : FieldSettings)
        app.add_option("--" + std::string(setting.Name), (job.Fields.*setting.Field)(),
                       std::string(setting.Description) + " (default " + (job.Fields.*setting.Field)() + ")")
            ->type_name("TEXT");
    std::string kind = "inward", fins = "both", image = "test";
    std::string comparisonLength = std::to_string(job.Fields.ComparisonLength());
    std::string comparisonHeight = std::to_string(job.Fields.ComparisonHeight());
    app.add_option("--kind", kind, "test figure: inward, outward, stacked or brentano (default inward)");
    app.add_option("--fins", fins, "fins of the single figures: both, top or bottom (default both)");
    app.add_option("--comparison-length", comparisonLength,
                   "length of the comparison line, pixels (default " + comparisonLength + ")")
        ->type_name("N");
    app.add_option("--comparison-height", comparisonHeight,
                   "height of the comparison line, pixels (default " + comparisonHeight + ")")
        ->type_name("N");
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

    job.Fields.FigureKind() = ChoiceIndex<EUsageError>("--kind", kind, KindWords);
    job.Fields.FinPlacement() = ChoiceIndex<EUsageError>("--fins", fins, FinWords);
    job.Fields.ComparisonLength() = IntegerValue("--comparison-length", comparisonLength);
    job.Fields.ComparisonHeight() = IntegerValue("--comparison-height", comparisonHeight);
    if (image != "test" && image != "comparison")
        throw EUsageError("--image must be test or comparison, not '" + image + "'");
    job.Comparison = image == "comparison";
    return job;
}
