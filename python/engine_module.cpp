// The extension mueller_lyer._engine: the experiment window's engine, for
// the module's Python layer (mueller_lyer/__init__.py), which gives the
// functions their keywords, checks them, and hands the window's fields over
// by the names of their controls.
#include "pixel_buffer.h"
#include "python_failures.h"
#include "stimulus_functions.h"

namespace py = pybind11;

PYBIND11_MODULE(_engine, module)
{
    module.doc() = "The engine of mueller_lyer; use the functions of mueller_lyer, which check their arguments.";
    AddFailureTypes(module);
    py::register_local_exception_translator(TranslateFailure);

    py::class_<TPixelBuffer>(module, "Pixels", py::buffer_protocol(),
                             "A drawn picture, (400, 400, 3) bytes through the buffer protocol.")
        .def_buffer(&TPixelBuffer::Buffer);
    module.def("test_figure", &TestFigure, py::arg("fields"));
    module.def("comparison", &Comparison, py::arg("fields"));
    module.def("bmp", &Bmp, py::arg("fields"));
    module.def("png", &Png, py::arg("fields"));
    module.def("save", &Save, py::arg("name"), py::arg("fields"));
    module.def("to_integer", &ToInteger, py::arg("text"));
    module.def("record_keywords", &RecordKeywords, py::arg("image"));
}
