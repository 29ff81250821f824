/*
 * Chooses a format from the ending of a name and sends an image to that format's encoder; the enum
 * value is all that links the two steps.
 */
#include "file_format.h"

#include "bmp_encoder.h"
#include "png_encoder.h"

#include <algorithm>

namespace {

// The size test keeps a shorter name from being read before its start; 'P' matches since 'p' - 'a'
// + 'A' is 'P'.
bool EndsWithNoCase(std::string_view text, std::string_view suffix)
{
    // `suffix` is lower case; only ASCII letters have another case here.
    return text.size() >= suffix.size() &&
           std::equal(text.end() - static_cast<std::ptrdiff_t>(suffix.size()), text.end(), suffix.begin(),
                      [](char t, char s) { return t == s || (s >= 'a' && s <= 'z' && t == s - 'a' + 'A'); });
}

} // namespace

std::optional<TFileFormat> FormatOfName(std::string_view name)
{
    if (EndsWithNoCase(name, ".png"))
        return TFileFormat::Png;
    if (EndsWithNoCase(name, ".bmp"))
        return TFileFormat::Bmp;
    return std::nullopt;
}

std::vector<std::uint8_t> EncodeImage(const StimulusImage& image, TFileFormat format,
                                      std::span<const TPngText> texts)
{
    return format == TFileFormat::Png ? EncodePng(image, texts) : EncodeBmp(image);
}
