#include "python_failures.h"

#include "errors.h"
#include "file_errors.h"

#include <system_error>

namespace py = pybind11;

namespace {

constexpr const char* ModuleName = "mueller_lyer._engine";

// A file name that is not UTF-8 comes back as the str that os.fsencode()
// took it from.
py::str Decoded(const std::string& text)
{
    const auto decoded = py::reinterpret_steal<py::str>(
        PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "surrogateescape"));
    if (!decoded)
        throw py::error_already_set();
    return decoded;
}

// The message as the error box shows it.
py::str Shown(const std::string& message)
{
    return Decoded(ReportText(message));
}

// The errno of a system's error (on Windows mapped to it where it has one).
int Errno(std::error_code code)
{
    return code.default_error_condition().value();
}

void Raise(const char* type, const py::tuple& arguments)
{
    const py::object error = py::module_::import(ModuleName).attr(type);
    PyErr_SetObject(error.ptr(), arguments.ptr());
}

} // namespace

void AddFailureTypes(py::module_& module)
{
    for (const char* type : {"FieldError", "FileError"}) {
        const auto created = py::reinterpret_steal<py::object>(
            PyErr_NewException((std::string(ModuleName) + "." + type).c_str(), nullptr, nullptr));
        if (!created)
            throw py::error_already_set();
        module.add_object(type, created);
    }
}

void TranslateFailure(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const EConvertError& error) {
        if (error.Setting().empty())
            PyErr_SetObject(PyExc_ValueError, Shown(error.Message()).ptr());
        else
            Raise("FieldError", py::make_tuple(error.Setting(), Shown(error.Message())));
    } catch (const EFCreateError& error) {
        Raise("FileError", py::make_tuple(Errno(error.Code()), Shown(error.Message()), Decoded(error.Reason()), false));
    } catch (const EWriteError& error) {
        Raise("FileError", py::make_tuple(Errno(error.Code()), Shown(error.Message()), Decoded(error.Reason()),
                                          error.FileIncomplete()));
    }
}
