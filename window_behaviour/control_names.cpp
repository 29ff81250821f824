/*
 * Derives accessible names, hints and image descriptions from the window's description, so that
 * they follow its captions. Labels, units and hints are themselves names of controls, which
 * CaptionOf looks up through Described; a name that the description lacks ends in
 * std::logic_error. Only ImageDescription also reads the live controls, for a selected item or a
 * field's text.
 */
#include "control_names.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

std::string CaptionOf(std::string_view label)
{
    return std::string(Described(label).Caption);
}

// The controls that a caption names, in reading order.
std::vector<std::string_view> NamedBy(std::string_view label)
{
    std::vector<std::string_view> named;
    for (const TControlDescription& control : Form1Description().Controls)
        if (std::find(control.Labels.begin(), control.Labels.end(), label) != control.Labels.end())
            named.push_back(control.Name);
    return named;
}

std::string Joined(const std::vector<std::string>& words, std::string_view separator)
{
    std::string joined;
    // The first word gets an empty separator, so separators stand only between words.
    for (std::size_t word = 0; word < words.size(); ++word)
        joined.append(word ? separator : std::string_view()).append(words[word]);
    return joined;
}

} // namespace

const TControlDescription* FindDescribed(std::string_view name)
{
    const auto controls = Form1Description().Controls;
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [name](const TControlDescription& control) { return control.Name == name; });
    return found == controls.end() ? nullptr : &*found;
}

const TControlDescription& Described(std::string_view name)
{
    if (const TControlDescription* control = FindDescribed(name))
        return *control;
    throw std::logic_error("the window's description has no " + std::string(name));
}

// Only a control's first label is its caption: a later one joins it to the
// caption before it (the "と" between the two start lengths) and is read as
// one of its labels.
std::string AccessibleName(const TControlDescription& control)
{
    if (control.Labels.empty())
        return {};
    std::vector<std::string> words{CaptionOf(control.Labels.front())};
    const std::vector<std::string_view> sharing = NamedBy(control.Labels.front());
    // Controls that share the caption are told apart by their place among them, counted from 1:
    // the second of two gets "2". A control that has the caption to itself gets no number.
    if (sharing.size() > 1)
        words.push_back(std::to_string(std::find(sharing.begin(), sharing.end(), control.Name) - sharing.begin() + 1));
    if (!control.Unit.empty())
        words.push_back(CaptionOf(control.Unit));
    return Joined(words, " ");
}

std::string AccessibleHint(const TControlDescription& control)
{
    return control.Hint.empty() ? std::string() : CaptionOf(control.Hint);
}

std::string NameOfSettingField(std::string_view setting)
{
    const auto controls = Form1Description().Controls;
    const auto holder = std::find_if(controls.begin(), controls.end(), [setting](const TControlDescription& control) {
        // Without the check for empty, an empty setting would match the first control that has no
        // setting of its own.
        return !setting.empty() && control.Setting == setting;
    });
    return holder == controls.end() ? std::string() : AccessibleName(*holder);
}

std::string ImageDescription(const TForm1Controls& controls, std::string_view image, bool drawn)
{
    std::vector<std::string> phrases;
    for (const std::string_view name : Described(image).Description) {
        const TControlDescription& control = Described(name);
        if (control.Kind == "radioGroup") {
            // A radio group carries its own caption, so its phrase is that caption and the
            // selected item's; an item has to be selected, as its index picks the text.
            phrases.push_back(std::string(control.Caption) + ' ' +
                              std::string(control.Items[static_cast<std::size_t>(controls.ItemIndex(name))]));
            continue;
        }
        std::vector<std::string> words;
        for (const std::string_view label : control.Labels)
            words.push_back(CaptionOf(label));
        words.push_back(controls.Text(name));
        // A field listed in an image's description needs a unit: unlike in AccessibleName, an
        // empty one is not skipped but looked up as a control's name.
        words.push_back(CaptionOf(control.Unit));
        phrases.push_back(Joined(words, " "));
    }
    // The image's first label opens the text, so it needs at least one. Two phrases give "caption:
    // first、second", with the closing remark added when the drawing did not succeed.
    return CaptionOf(Described(image).Labels.front()) + ": " + Joined(phrases, "、") + (drawn ? "" : "（描けません）");
}
