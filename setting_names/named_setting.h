#pragma once

#include "window_fields.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The settings by the names that scripts give them: the renderer's options
// (--main-length) and the Python module's keywords (main_length) are these
// words, with "-" or "_" between them. setting_names.h lists them, written
// from the window's description; their defaults are the window's, those of
// TWindowFields.

// A setting whose value is one of TWindowFields: a field's text, or a spin
// edit's value.
template <typename Value>
struct TNamedSetting {
    std::string_view Name; // "main-length"
    Value& (TWindowFields::*Field)();
    // What it is, its unit and its range, in words: "width of the main
    // line, in pixels; 1 or less draws a one-pixel line, more a bar".
    std::string_view Description;
};
using TFieldSetting = TNamedSetting<std::string>;
using TValueSetting = TNamedSetting<std::int32_t>;

// A choice of a radio group, given by one of its words; the field holds the
// index of the chosen item.
struct TChoiceSetting {
    std::string_view Name; // "kind"
    std::int32_t& (TWindowFields::*Field)();
    std::string_view Description;            // "the test figure"
    std::span<const std::string_view> Words; // "inward", "outward", ... in the items' order
};

// "inward, outward, stacked or brentano"
inline std::string WordList(std::span<const std::string_view> words)
{
    std::string list;
    for (std::size_t i = 0; i < words.size(); ++i)
        list += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + std::string(words[i]);
    return list;
}

// The index of `word` among `words`, or a Failure (constructed from its
// message) that names the setting and the words it takes:
// "--kind must be one of inward, outward, stacked, brentano, not 'x'".
template <typename Failure>
std::int32_t ChoiceIndex(std::string_view name, std::string_view word, std::span<const std::string_view> words)
{
    const auto found = std::find(words.begin(), words.end(), word);
    if (found != words.end())
        return static_cast<std::int32_t>(found - words.begin());
    std::string list;
    for (const std::string_view choice : words)
        list += (list.empty() ? "" : ", ") + std::string(choice);
    throw Failure(std::string(name) + " must be one of " + list + ", not '" + std::string(word) + "'");
}
