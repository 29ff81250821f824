/*
 * Converts Python keyword arguments to the window's fields and writes the help text for them.
 * FieldsFromSettings starts from the default fields and overwrites those that are named: kind and
 * fins become an index into their word lists, the others a field text. SettingsSignature and
 * SettingsHelp walk the same table, so the documented keywords are the accepted ones. Wrong types
 * end as TypeError and integers out of range as ValueError.
 */
#include "setting_arguments.h"

#include "setting_names.h"
#include "text_to_integer.h"

#include <limits>
#include <string_view>

namespace py = pybind11;

namespace {

// Python spells the renderer's "main-length" as "main_length".
std::string Keyword(std::string_view name)
{
    std::string keyword(name);
    for (char& c : keyword)
        if (c == '-')
            c = '_';
    return keyword;
}

std::string TypeName(py::handle value)
{
    return py::str(py::type::handle_of(value).attr("__name__"));
}

// The 32-bit value of an int; an int outside 32 bits is refused, not
// wrapped, as it cannot be what the caller meant.
std::int32_t Int32(py::handle value, const char* name)
{
    // Takes whatever has __index__, such as numpy's integers, and returns a new reference, hence
    // the steal.
    const auto number = py::reinterpret_steal<py::object>(PyNumber_Index(value.ptr()));
    if (!number)
        throw py::error_already_set();
    int overflow = 0;
    const long long wide = PyLong_AsLongLongAndOverflow(number.ptr(), &overflow);
    // The overflow flag must be tested too: for 2**70 the call returns -1, which alone would pass
    // as in range. 2147483648 fits a long long and is refused by the limits.
    if (overflow == 0 && wide >= std::numeric_limits<std::int32_t>::min() &&
        wide <= std::numeric_limits<std::int32_t>::max())
        return static_cast<std::int32_t>(wide);
    throw py::value_error(std::string(name) + " must be a 32-bit integer, -2147483648 to 2147483647, not " +
                          std::string(py::str(number)));
}

// A numeric setting's field text: a str as it is, an int as the window's
// field would show it.
std::string SettingText(py::handle value, const char* name)
{
    // The text is not parsed here: ' 30' stays as typed, while the int 30 becomes "30". A float
    // has no __index__ and ends in the TypeError below.
    if (PyUnicode_Check(value.ptr()))
        return FieldText(value, name);
    if (PyIndex_Check(value.ptr()))
        return std::to_string(Int32(value, name));
    throw py::type_error(std::string(name) + " must be an int or a str, not " + TypeName(value));
}

// FieldText comes first, so an index such as 0 is refused as no str; only the words are taken.
template <std::size_t N>
std::int32_t Choice(py::handle value, const char* name, const std::array<std::string_view, N>& words)
{
    return ChoiceIndex<py::value_error>(name, FieldText(value, name), words);
}

// "inward, outward, stacked or brentano"
template <std::size_t N>
std::string Alternatives(const std::array<std::string_view, N>& words)
{
    // The first word gets no separator and the last " or ", so two words give "a or b" and a
    // single one stands alone.
    std::string list;
    for (std::size_t i = 0; i < N; ++i)
        list += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(words[i]);
    return list;
}

std::string AllKeywords()
{
    // kind and fins are not in FieldSettings, so they are named by hand here, as in the other
    // functions that list the settings.
    std::string list = "kind, fins";
    for (const TFieldSetting& setting : FieldSettings)
        list += ", " + Keyword(setting.Name);
    return list;
}

} // namespace

std::string FieldText(py::handle value, const char* name)
{
    // Checked first so that the TypeError can name the setting and the type that was given.
    if (!PyUnicode_Check(value.ptr()))
        throw py::type_error(std::string(name) + " must be a str, not " + TypeName(value));
    Py_ssize_t size = 0;
    const char* text = PyUnicode_AsUTF8AndSize(value.ptr(), &size);
    if (!text)
        throw py::error_already_set();
    return {text, static_cast<std::size_t>(size)};
}

TWindowFields FieldsFromSettings(const py::kwargs& settings, const char* function)
{
    // Settings that the caller leaves out keep the values that this default object starts with.
    TWindowFields fields;
    for (const auto& [key, value] : settings) {
        const std::string keyword = py::str(key);
        if (keyword == "kind") {
            fields.FigureKind() = Choice(value, "kind", FigureKindWords);
            continue;
        }
        if (keyword == "fins") {
            fields.FinPlacement() = Choice(value, "fins", FinPlacementWords);
            continue;
        }
        bool known = false;
        for (const TFieldSetting& setting : FieldSettings) {
            // Compared in Python's spelling, so "main-length", passed through a ** dict, is
            // unknown. Field is a pointer to a member function whose result is assigned to.
            if (Keyword(setting.Name) == keyword) {
                (fields.*setting.Field)() = SettingText(value, keyword.c_str());
                known = true;
                break;
            }
        }
        // A TypeError, as Python itself raises for an unexpected keyword, with the valid ones
        // listed.
        if (!known)
            throw py::type_error(std::string(function) + "() got an unexpected keyword argument '" + keyword +
                                 "'; the settings are " + AllKeywords());
    }
    return fields;
}

std::int32_t SpinValue(py::handle value, const char* name)
{
    // A text that is not an integer fails, as the renderer's option does,
    // rather than reading as the spin edit's minimum, 0: a script's typing
    // error should not draw a line of length 0.
    if (PyUnicode_Check(value.ptr()))
        return TextToInteger(FieldText(value, name));
    // Used directly, without the detour through a text that SettingText makes.
    if (PyIndex_Check(value.ptr()))
        return Int32(value, name);
    throw py::type_error(std::string(name) + " must be an int or a str, not " + TypeName(value));
}

std::string SettingsSignature()
{
    // The defaults are read from a fresh TWindowFields, so the word lists must be in the order of
    // the field's indexes. at() throws for a default that has no word, which would make the import
    // fail.
    TWindowFields defaults;
    std::string signature =
        "kind='" + std::string(FigureKindWords.at(static_cast<std::size_t>(defaults.FigureKind()))) + "', fins='" +
        std::string(FinPlacementWords.at(static_cast<std::size_t>(defaults.FinPlacement()))) + "'";
    // Field texts go in without quotes, so a default text of 30 reads as the number 30.
    for (const TFieldSetting& setting : FieldSettings)
        signature += ", " + Keyword(setting.Name) + "=" + (defaults.*setting.Field)();
    return signature;
}

std::string SettingsHelp()
{
    std::string help = "    kind: the test figure: " + Alternatives(FigureKindWords) + "\n" +
                       "    fins: where a single figure carries its fins: " + Alternatives(FinPlacementWords) + "\n";
    // One line for each setting in the table's order, which is also the signature's.
    for (const TFieldSetting& setting : FieldSettings)
        help += "    " + Keyword(setting.Name) + ": " + std::string(setting.Description) + "\n";
    return help;
}
