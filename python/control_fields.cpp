#include "control_fields.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

namespace py = pybind11;

namespace {

// The controls and the fields that they fill.
constexpr std::pair<std::string_view, std::string TWindowFields::*> TextFields[] = {
    {"Edit1", &TWindowFields::Edit1},   {"Edit2", &TWindowFields::Edit2},   {"Edit3", &TWindowFields::Edit3},
    {"Edit4", &TWindowFields::Edit4},   {"Edit5", &TWindowFields::Edit5},   {"Edit6", &TWindowFields::Edit6},
    {"Edit7", &TWindowFields::Edit7},   {"Edit8", &TWindowFields::Edit8},   {"Edit9", &TWindowFields::Edit9},
    {"Edit10", &TWindowFields::Edit10}, {"Edit11", &TWindowFields::Edit11}, {"Edit12", &TWindowFields::Edit12},
    {"Edit13", &TWindowFields::Edit13},
};
constexpr std::pair<std::string_view, std::int32_t TWindowFields::*> NumberFields[] = {
    {"RadioGroup1", &TWindowFields::RadioGroup1ItemIndex},
    {"RadioGroup2", &TWindowFields::RadioGroup2ItemIndex},
    {"SpinEdit1", &TWindowFields::SpinEdit1Value},
    {"SpinEdit2", &TWindowFields::SpinEdit2Value},
};

template <typename Field, std::size_t N>
Field TWindowFields::*FieldOf(const std::pair<std::string_view, Field TWindowFields::*> (&fields)[N],
                              std::string_view control)
{
    for (const auto& [name, field] : fields)
        if (name == control)
            return field;
    return nullptr;
}

} // namespace

std::string Utf8(py::handle text)
{
    Py_ssize_t size = 0;
    const char* bytes = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
    if (!bytes)
        throw py::error_already_set();
    return {bytes, static_cast<std::size_t>(size)};
}

TWindowFields WindowFields(const py::dict& values)
{
    TWindowFields fields;
    for (const auto& [key, value] : values) {
        const auto control = key.cast<std::string>();
        if (const auto text = FieldOf(TextFields, control))
            fields.*text = Utf8(value);
        else if (const auto number = FieldOf(NumberFields, control))
            fields.*number = value.cast<std::int32_t>();
        else
            throw std::invalid_argument("no control is named " + control);
    }
    return fields;
}
