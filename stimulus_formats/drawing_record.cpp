#include "drawing_record.h"

#include "setting_names.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

using TFieldText = std::string& (TWindowFields::*)();

// The fields that the comparison converts, as ReadComparisonSettings reads
// them: its frame and fill, and the four fin fields, whose values it does
// not use. The main line's fields, the pair's gap and the choices are not
// read, so a text there that is not an integer does not stop the
// comparison and is not recorded.
constexpr TFieldText ComparisonFields[] = {
    &TWindowFields::FrameBrightness, &TWindowFields::FillBrightness, &TWindowFields::FrameThickness,
    &TWindowFields::FinThickness,    &TWindowFields::FinBrightness,  &TWindowFields::FinLength,
    &TWindowFields::FinAngle,
};

bool ReadByComparison(TFieldText field)
{
    return std::find(std::begin(ComparisonFields), std::end(ComparisonFields), field) != std::end(ComparisonFields);
}

// The word of a radio group's item; the fields are plain data, so an index
// that no item has is refused rather than read past the words.
std::string ChoiceWord(const TChoiceSetting& setting, std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= setting.Words.size())
        throw std::invalid_argument(std::string(setting.Name) + " has no item " + std::to_string(index));
    return std::string(setting.Words[static_cast<std::size_t>(index)]);
}

} // namespace

std::vector<TPngText> DrawingRecord(const TWindowFields& given, TDrawing drawing)
{
    // The keywords: "Software", PNG's own keyword for the program that made
    // the file, and the renderer's options, "image" and the settings'
    // names, so that each chunk reads as an option (--fin-angle=30) that
    // draws the file again. Pillow gives them as Image.open(path).text
    // {"fin-angle": "30", ...}, exiftool as tags of the PNG group (Fin-angle).
    TWindowFields fields = given;
    const bool comparison = drawing == TDrawing::Comparison;
    std::vector<TPngText> record{{"Software", std::string("mueller-lyer ") + MUELLER_PROGRAM_VERSION},
                                 {"image", comparison ? "comparison" : "test"}};
    // Every text recorded is one that the drawing has converted before the
    // file is encoded, and so printable ASCII, as a tEXt chunk asks.
    for (const TFieldSetting& setting : FieldSettings)
        if (!comparison || ReadByComparison(setting.Field))
            record.push_back({std::string(setting.Name), (fields.*setting.Field)()});
    if (!comparison)
        for (const TChoiceSetting& setting : ChoiceSettings)
            record.push_back({std::string(setting.Name), ChoiceWord(setting, (fields.*setting.Field)())});
    else
        for (const TValueSetting& setting : ValueSettings)
            record.push_back({std::string(setting.Name), std::to_string((fields.*setting.Field)())});
    return record;
}
