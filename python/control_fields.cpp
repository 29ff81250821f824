/*
 * Turns a dict of control names and values into TWindowFields. Each name is looked up among the
 * text fields, then the number fields, and the table that holds it decides how the value is
 * converted.
 */
#include "control_fields.h"

#include <cstdint>
#include <stdexcept>

namespace py = pybind11;

namespace {

// The field under a control's name in `fields` (TextFields or
// NumberFields, written from the settings table), or none.
template <typename Value, std::size_t N>
Value TWindowFields::*FieldOf(const TNamedField<Value> (&fields)[N], std::string_view control)
{
    // Yields a pointer to member, not a value, so the caller can assign through it to its own
    // TWindowFields; null means that this table lacks the name.
    for (const auto& [name, field] : fields)
        if (name == control)
            return field;
    return nullptr;
}

} // namespace

std::string Utf8(py::handle text)
{
    // The explicit size keeps a text with a NUL character whole. The bytes belong to the str, so
    // they are copied into the result.
    Py_ssize_t size = 0;
    const char* bytes = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
    if (!bytes)
        throw py::error_already_set();
    return {bytes, static_cast<std::size_t>(size)};
}

TWindowFields WindowFields(const py::dict& values)
{
    TWindowFields fields;
    // The first failing entry throws, so a partly filled TWindowFields never reaches the caller.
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
