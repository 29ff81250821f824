// The Python module mueller_lyer: the experiment window's engine, its
// figures as numpy arrays.
#include "python_failures.h"
#include "setting_arguments.h"
#include "stimulus_functions.h"
#include "version.h"

namespace py = pybind11;

// Runs once, at import. The settings are not declared as arguments here, so the first line of each
// docstring is written by hand and must be changed together with the py::arg list beside it.
PYBIND11_MODULE(mueller_lyer, module)
{
    // Our own first lines name the settings, which pybind11 would show as
    // **kwargs; the stub (__init__.pyi) gives editors their types.
    py::options options;
    // Holds for the functions defined while `options` lives, so it must come before the first def.
    options.disable_function_signatures();
    module.doc() = "The Mueller-Lyer stimuli of the experiment window, drawn by its engine: the same\n"
                   "settings give the same pixels as the window and mueller-lyer-render.";
    module.attr("__version__") = ProgramVersion;
    // Local, so exceptions from other pybind11 modules in the same process do not pass through
    // this translator.
    py::register_local_exception_translator(TranslateFailure);

    // Both texts are built from the settings table and the default fields, so a changed default or
    // a new setting shows in the help without an edit here.
    const std::string settings = SettingsSignature();
    const std::string help = "\n\nSettings, keywords only; each numeric one an int of 32 bits or a str, the field's\n"
                             "text converted as the window converts it (' 30', '$1E' and '0x1E' are all 30), a text\n"
                             "that is not an integer failing with the window's message (ValueError). The defaults\n"
                             "are the window's.\n" +
                             SettingsHelp();
    // The joined text is a temporary that lives until def returns; pybind11 keeps its own copy.
    module.def("test_figure", &TestFigure,
               ("test_figure(*, " + settings + ") -> numpy.ndarray\n\n" +
                "The test figure as the window shows it: shape (400, 400, 3), uint8, red, green and\n"
                "blue, row 0 at the top." +
                help)
                   .c_str());
    // The default height stands twice, in py::arg and in the text; the two must agree.
    module.def("comparison", &Comparison, py::arg("length"), py::arg("height") = 1,
               ("comparison(length, height=1, *, " + settings + ") -> numpy.ndarray\n\n" +
                "The comparison line of `length` x `height` pixels as the window shows it, in the\n"
                "frame and fill of the settings: shape (400, 400, 3), uint8, RGB. The window reads\n"
                "the fin settings for it too, so a fin text that is not an integer fails it.\n"
                "`length` and `height` are ints of 32 bits or texts." +
                help)
                   .c_str());
    // 480054 is 400 * 400 * 3 = 480000 bytes of pixels and 54 of headers (14 + 40); rows of 1200
    // bytes need no padding.
    module.def("bmp", &Bmp,
               ("bmp(*, " + settings + ") -> bytes\n\n" +
                "The 480054 bytes of the 24-bit BMP file that the window saves of the test figure." + help)
                   .c_str());
    // `path` is the one argument named here, so it can be given by position or as a keyword, while
    // the settings are keywords only.
    module.def("save", &Save, py::arg("path"),
               ("save(path, *, " + settings + ") -> None\n\n" +
                "Saves the test figure's BMP file as `path` (str, bytes or path-like), as the window\n"
                "saves it: complete or not at all, an earlier file replaced only by a complete one.\n"
                "A file that cannot be created or written raises the OSError of its errno\n"
                "(FileNotFoundError, PermissionError ...) with the window's message." +
                help)
                   .c_str());
    // Takes no settings, so neither the signature nor the help is joined to its text.
    module.def("to_integer", &ToInteger, py::arg("text"),
               "to_integer(text) -> int\n\n"
               "A field's text converted as the window converts it: leading spaces, a sign,\n"
               "decimal digits, or hexadecimal after '$', 'x' or '0x', within 32 bits. Anything\n"
               "else raises ValueError with the window's message, such as \"'3O' は整数ではありません.\"");
}
