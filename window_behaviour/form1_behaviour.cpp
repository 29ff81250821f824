#include "form1_behaviour.h"

#include "control_names.h"
#include "failure_report.h"
#include "form1_fields.h"
#include "spin_edit_rules.h"

#include "bmp_encoder.h"
#include "drawings.h"
#include "errors.h"
#include "read_settings.h"
#include "stimulus_file.h"

#include <chrono>
#include <stdexcept>
#include <utility>

namespace {

using THandler = void (TForm1Behaviour::*)();

// The handler of that name, as the window's description names the handlers
// that a control's events run.
THandler HandlerNamed(std::string_view control, std::string_view name)
{
    static constexpr std::pair<std::string_view, THandler> Handlers[] = {
        {"Button1Click", &TForm1Behaviour::Button1Click},
        {"Button2Click", &TForm1Behaviour::Button2Click},
        {"Button3Click", &TForm1Behaviour::Button3Click},
        {"RadioGroup1Click", &TForm1Behaviour::RadioGroup1Click},
        {"RadioGroup2Click", &TForm1Behaviour::RadioGroup2Click},
        {"SpinEdit1Change", &TForm1Behaviour::SpinEdit1Change},
        {"SpinEdit2Change", &TForm1Behaviour::SpinEdit2Change},
    };
    for (const auto& [handlerName, handler] : Handlers)
        if (handlerName == name)
            return handler;
    throw std::logic_error("the window's description has " + std::string(control) + " run " + std::string(name) +
                           ", which TForm1Behaviour does not have");
}

} // namespace

TForm1Behaviour::TForm1Behaviour(TForm1Controls& controls, std::function<int()> draw)
    : controls_(controls),
      draw_(std::move(draw))
{
}

void TForm1Behaviour::Created()
{
    OnEvent(&TForm1Behaviour::FormCreate);
}

void TForm1Behaviour::Changed(std::string_view control)
{
    if (const std::string_view handler = Described(control).OnChange; !handler.empty())
        OnEvent(HandlerNamed(control, handler));
}

void TForm1Behaviour::Clicked(std::string_view control)
{
    if (const std::string_view handler = Described(control).OnClick; !handler.empty())
        OnEvent(HandlerNamed(control, handler));
}

void TForm1Behaviour::OnEvent(THandler handler)
{
    try {
        (this->*handler)();
    } catch (const std::exception& failure) {
        ReportFailure(failure);
    }
}

void TForm1Behaviour::ReportFailure(const std::exception& failure)
{
    controls_.Report(ReportOf(failure, controls_));
}

void TForm1Behaviour::FormCreate()
{
    // Any generator with two equally likely outcomes serves: the standard
    // Mersenne Twister, seeded once from the clock.
    random_.seed(static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
    StartTrial();
}

void TForm1Behaviour::Button1Click()
{
    StartTrial();
}

void TForm1Behaviour::RadioGroup1Click()
{
    Button1Click();
}

void TForm1Behaviour::RadioGroup2Click()
{
    Button1Click();
}

void TForm1Behaviour::SpinEdit1Change()
{
    Button2Click();
}

void TForm1Behaviour::SpinEdit2Change()
{
    Button2Click();
}

// Button2 ("比較刺激図形描画") is hidden; a click on it, like a change of either
// spin edit, redraws the comparison.
void TForm1Behaviour::Button2Click()
{
    RedrawComparison();
}

void TForm1Behaviour::Button3Click()
{
    SaveTestStimulus();
}

// One trial: a random start length for the comparison, both figures drawn
// from the current settings, and the observer's keys on the comparison.
void TForm1Behaviour::StartTrial()
{
    const int draw = DrawStartLength();
    // When this changes SpinEdit1's text, its change event draws the
    // comparison inside the assignment, and reports its own failure there.
    controls_.SetText("SpinEdit1", SpinEditText(ReadStartLength(ReadWindowFields(controls_), draw)));
    RedrawTestFigure();
    RedrawComparison();
    controls_.ActivateControl("SpinEdit1");
}

int TForm1Behaviour::DrawStartLength()
{
    return draw_ ? draw_() : std::uniform_int_distribution<int>(0, 1)(random_);
}

void TForm1Behaviour::RedrawComparison()
{
    Redraw("Image2", DrawComparison);
}

void TForm1Behaviour::RedrawTestFigure()
{
    Redraw("Image1", DrawTestFigure);
}

void TForm1Behaviour::Redraw(std::string_view image, void (*drawing)(StimulusImage&, const TWindowFields&))
{
    // Told also when the drawing fails, which leaves the image white.
    try {
        drawing(controls_.Canvas(image), ReadWindowFields(controls_));
    } catch (...) {
        controls_.Describe(image, ImageDescription(controls_, image, false));
        throw;
    }
    controls_.Describe(image, ImageDescription(controls_, image, true));
}

// Writes the test figure exactly as it stands on screen, as a 24-bit BMP,
// under the name typed into Edit3, used as typed: no blanks trimmed, no
// extension added, a relative name taken from the current folder. A failure
// leaves the focus where it was.
void TForm1Behaviour::SaveTestStimulus()
{
    if (const StimulusImage* picture = controls_.Picture("Image1"))
        WriteStimulusFile(controls_.FileName("Edit3"), controls_.Text("Edit3"), EncodeBmp(*picture));
    controls_.ActivateControl("Button1");
}
