#include "render_job.h"

#include "text_to_integer.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace {

struct FieldOption {
    const char* name;
    std::string TWindowFields::*field;
    const char* description;
};

// The fields as the window labels them; the defaults are the window's.
const FieldOption FieldOptions[] = {
    {"main-length", &TWindowFields::Edit1, "length of the main line, pixels"},
    {"main-width", &TWindowFields::Edit2, "width of the main line, pixels"},
    {"frame-brightness", &TWindowFields::Edit5, "grey of the main line's frame, 0 black to 255 white"},
    {"fill-brightness", &TWindowFields::Edit6, "grey inside the main line, 0 black to 255 white"},
    {"frame-thickness", &TWindowFields::Edit7, "width of the frame's pen, pixels"},
    {"fin-thickness", &TWindowFields::Edit8, "width of the fins' pen, pixels"},
    {"fin-brightness", &TWindowFields::Edit9, "grey of the fins, 0 black to 255 white"},
    {"fin-length", &TWindowFields::Edit10, "length of one fin, pixels"},
    {"fin-angle", &TWindowFields::Edit11, "angle between a fin and the main line, degrees"},
    {"pair-gap", &TWindowFields::Edit12, "vertical gap of the stacked pair, pixels"},
};

const std::array<const char*, 4> Kinds = {"inward", "outward", "stacked", "brentano"};
const std::array<const char*, 3> Placements = {"both", "top", "bottom"};

template <std::size_t N>
std::int32_t ChoiceIndex(const QCommandLineParser& parser, const QString& option,
                         const std::array<const char*, N>& choices)
{
    const QString value = parser.value(option);
    for (std::size_t i = 0; i < N; ++i)
        if (value == QLatin1String(choices[i]))
            return static_cast<std::int32_t>(i);
    throw EUsageError("--" + option.toStdString() + " must be one of " + QStringList(choices.begin(), choices.end()).join(", ").toStdString() +
                      ", not '" + value.toStdString() + "'");
}

std::int32_t IntegerValue(const QCommandLineParser& parser, const QString& option)
{
    const auto value = TryTextToInteger(parser.value(option).toStdString());
    if (!value)
        throw EUsageError("--" + option.toStdString() + " must be a 32-bit integer, not '" +
                          parser.value(option).toStdString() + "'");
    return *value;
}

} // namespace

TRenderJob ParseRenderArguments(const QStringList& arguments)
{
    const TWindowFields defaults;
    QCommandLineParser parser;
    parser.setApplicationDescription("Draws a Müller-Lyer stimulus exactly as the experiment window does and writes "
                                     "it as a 24-bit BMP (OUTPUT ending in .bmp) or a lossless PNG (.png).");
    parser.addHelpOption();
    for (const FieldOption& option : FieldOptions)
        parser.addOption({option.name,
                          QString("%1 (default %2)").arg(option.description, QString::fromStdString(defaults.*option.field)),
                          "text"});
    parser.addOption({"kind", "test figure: inward, outward, stacked or brentano (default inward)", "kind", "inward"});
    parser.addOption({"fins", "fins of the single figures: both, top or bottom (default both)", "fins", "both"});
    parser.addOption({"comparison-length",
                      QString("length of the comparison line, pixels (default %1)").arg(defaults.SpinEdit1Value), "N",
                      QString::number(defaults.SpinEdit1Value)});
    parser.addOption({"comparison-height",
                      QString("height of the comparison line, pixels (default %1)").arg(defaults.SpinEdit2Value), "N",
                      QString::number(defaults.SpinEdit2Value)});
    parser.addOption({"image", "which drawing: test or comparison (default test)", "image", "test"});
    parser.addPositionalArgument("OUTPUT", "the file to write, ending in .bmp or .png");

    if (!parser.parse(arguments))
        throw EUsageError(parser.errorText().toStdString());

    TRenderJob job;
    if (parser.isSet("help")) {
        job.HelpOnly = true;
        job.HelpText = parser.helpText();
        return job;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1)
        throw EUsageError(positional.isEmpty() ? "no OUTPUT file given" : "only one OUTPUT file may be given");
    job.Output = positional.front();
    const QString suffix = QFileInfo(job.Output).suffix().toLower();
    if (suffix != "bmp" && suffix != "png")
        throw EUsageError("OUTPUT must end in .bmp or .png: '" + job.Output.toStdString() + "'");
    job.Png = suffix == "png";

    for (const FieldOption& option : FieldOptions)
        if (parser.isSet(option.name))
            job.Fields.*option.field = parser.value(option.name).toStdString();
    job.Fields.RadioGroup1ItemIndex = ChoiceIndex(parser, "kind", Kinds);
    job.Fields.RadioGroup2ItemIndex = ChoiceIndex(parser, "fins", Placements);
    job.Fields.SpinEdit1Value = IntegerValue(parser, "comparison-length");
    job.Fields.SpinEdit2Value = IntegerValue(parser, "comparison-height");
    const QString image = parser.value("image");
    if (image != "test" && image != "comparison")
        throw EUsageError("--image must be test or comparison, not '" + image.toStdString() + "'");
    job.Comparison = image == "comparison";
    return job;
}
