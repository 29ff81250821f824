#include "python_failures.h"

#include "errors.h"
#include "file_errors.h"

#include <pybind11/pybind11.h>

#include <string>
#include <system_error>

namespace py = pybind11;

namespace {

// The message as the error box shows it. A file name that is not UTF-8 comes
// back as the str that os.fsencode() took it from.
py::str Shown(const std::string& message)
{
    const std::string text = ReportText(message);
    const auto shown = py::reinterpret_steal<py::str>(
        PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "surrogateescape"));
    if (!shown)
        throw py::error_already_set();
    return shown;
}

void RaiseOSError(std::error_code code, const std::string& message)
{
    // OSError called with an errno gives the instance of its subclass.
    const py::object error = py::reinterpret_borrow<py::object>(PyExc_OSError)(code.value(), Shown(message));
    PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.ptr())), error.ptr());
}

} // namespace

void TranslateFailure(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const EConvertError& error) {
        PyErr_SetObject(PyExc_ValueError, Shown(error.Message()).ptr());
    } catch (const EFCreateError& error) {
        RaiseOSError(error.Code(), error.Message());
    } catch (const EWriteError& error) {
        RaiseOSError(error.Code(), error.Message());
    }
}
