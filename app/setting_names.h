#pragma once

#include "window_fields.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The settings by the names that scripts give them: the renderer's options
// (--main-length) and the Python module's keywords (main_length) are these
// words, with "-" or "_" between them. The defaults are the window's, in
// TWindowFields.

struct TFieldSetting {
    std::string_view Name; // "main-length"
    std::string& (TWindowFields::*Field)();
    std::string_view Description;
};

// The test figure's fields, as the window labels them.
inline constexpr std::array<TFieldSetting, 10> FieldSettings = {{
    {"main-length", &TWindowFields::MainLineLength, "length of the main line, pixels"},
    {"main-width", &TWindowFields::MainLineWidth, "width of the main line, pixels"},
    {"frame-brightness", &TWindowFields::FrameBrightness, "grey of the main line's frame, 0 black to 255 white"},
    {"fill-brightness", &TWindowFields::FillBrightness, "grey inside the main line, 0 black to 255 white"},
    {"frame-thickness", &TWindowFields::FrameThickness, "width of the frame's pen, pixels"},
    {"fin-thickness", &TWindowFields::FinThickness, "width of the fins' pen, pixels"},
    {"fin-brightness", &TWindowFields::FinBrightness, "grey of the fins, 0 black to 255 white"},
    {"fin-length", &TWindowFields::FinLength, "length of one fin, pixels"},
    {"fin-angle", &TWindowFields::FinAngle, "angle between a fin and the main line, degrees"},
    {"pair-gap", &TWindowFields::PairGap, "vertical gap of the stacked pair, pixels"},
}};

// The words for the two radio groups' items, in their order: "kind" picks
// the test figure, "fins" where a single figure carries its fins.
inline constexpr std::array<std::string_view, 4> KindWords = {"inward", "outward", "stacked", "brentano"};
inline constexpr std::array<std::string_view, 3> FinWords = {"both", "top", "bottom"};

// The index of `word` among `words`, or a Failure (constructed from its
// message) that names the setting and the words it takes:
// "--kind must be one of inward, outward, stacked, brentano, not 'x'".
template <typename Failure, std::size_t N>
std::int32_t ChoiceIndex(std::string_view name, std::string_view word, const std::array<std::string_view, N>& words)
{
    const auto found = std::find(words.begin(), words.end(), word);
    if (found != words.end())
        return static_cast<std::int32_t>(found - words.begin());
    std::string list;
    for (const std::string_view choice : words)
        list += (list.empty() ? "" : ", ") + std::string(choice);
    throw Failure(std::string(name) + " must be one of " + list + ", not '" + std::string(word) + "'");
}
